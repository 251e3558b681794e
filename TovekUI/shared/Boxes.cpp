#include "TovekUI/shared/Boxes.h"

#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/windows/MessageBox.h"

using skarl2::MessageBox;

void ShowBox(std::string_view title, std::string_view text, skarl2::Panel* parent) {
  (new MessageBox(title, text, parent))->DoModal();
}

void ShowBoxWithVariable(std::string_view title, std::string_view text, std::string_view variable,
                         std::string_view value) {
  auto* box = new MessageBox(title, text);
  box->SetDialogVariable(variable, skarl2::AsLabelText(value));
  box->DoModal();
}

void ShowGameNotReadyOfflineBox() {
  ShowBox("#TovekUI_OfflineMode_GameNotReady_Title", "#TovekUI_OfflineMode_GameNotReady");
}

void ShowChoiceNotSavedBox() {
  ShowBox("#TovekUI_ChoiceNotSaved_Title", "#TovekUI_ChoiceNotSaved_Info");
}

void ShowLogInNotRememberedBox() {
  ShowBox("#TovekUI_LogInNotRemembered_Title", "#TovekUI_LogInNotRemembered_Info");
}

bool HasNoContentServers(const EngineError& error) {
  return error.code == EngineCode::kContentServersBusy &&
         std::string_view(error.description).find("No CS online") != std::string_view::npos;
}

MessageBox& ShowContentServersBusyBox(const EngineError& error, std::string_view gameName) {
  auto* box = new MessageBox("#Tovek_ContentServersBusy_Title",
                             HasNoContentServers(error) ? "#Tovek_NoContentServers_Info"
                                                        : "#Tovek_ContentServersBusy_Info");
  box->SetDialogVariable("game", skarl2::AsLabelText(gameName));
  box->DoModal();
  return *box;
}
