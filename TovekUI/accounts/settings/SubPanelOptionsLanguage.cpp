#include "TovekUI/accounts/settings/SubPanelOptionsLanguage.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/settings/ComboChoice.h"
#include "TovekUI/accounts/settings/DialogSettings.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/QueryBox.h"

using skarl2::MakeKeyValues;

namespace {

struct Language {
  std::string_view token;
  std::string_view shortName;
};

constexpr Language kLanguages[] = {
    {"#TovekUI_English", "english"},
    {"#TovekUI_Spanish", "spanish"},
    {"#TovekUI_French", "french"},
    {"#TovekUI_Italian", "italian"},
    {"#TovekUI_German", "german"},
    {"#TovekUI_Korean", "koreana"},
    {"#TovekUI_Korean_Teen", "korean"},
    {"#TovekUI_Simplified_Chinese", "schinese"},
    {"#TovekUI_Traditional_Chinese", "tchinese"},
    {"#TovekUI_Russian", "russian"},
    {"#TovekUI_Thai", "thai"},
    {"#TovekUI_Japanese", "japanese"},
};

constexpr int kVisibleLines = 16;
constexpr std::string_view kShortNameKey = "shortname";
constexpr std::string_view kRestartCommand = "Quit";

}  // namespace

CSubPanelOptionsLanguage::CSubPanelOptionsLanguage(skarl2::Panel* parent)
    : PropertyPage(parent, "LanguagePage") {
  languageCombo_ = new skarl2::ComboBox(this, "LanguageCombo", kVisibleLines, /*editable=*/false);
  for (const auto& [token, shortName] : kLanguages)
    languageCombo_->AddItem(token, MakeKeyValues("Item", kShortNameKey, shortName).get());
  LoadControlSettings("tovek/cached/SettingsSubLanguage.res");
}

// Offline the language stays as it is, and only then does the page say so.
void CSubPanelOptionsLanguage::OnResetData() {
  const bool offline = GetTovekDoc().IsOffline();
  languageCombo_->SetEnabled(!offline);
  if (skarl2::Panel* hint = FindChildByName("OfflineHintLabel")) hint->SetVisible(offline);
  ChooseItem(*languageCombo_, kShortNameKey, GetLanguage());
}

void CSubPanelOptionsLanguage::OnApplyChanges() {
  const std::string language = GetChoice(*languageCombo_, kShortNameKey);
  if (text::EqualsNoCase(language, GetLanguage())) return;
  if (!ClientValue("Language").SetString(language))
    return CDialogSettings::NoteUnsavedChanges(*this);
  GetTovekDoc().MarkLanguageChanged();
  OfferRestart();
}

void CSubPanelOptionsLanguage::OfferRestart() {
  auto* box = new skarl2::QueryBox("#Tovek_MustRestart_Title", "#Tovek_MustRestart_Language");
  box->AddActionSignalTarget(this);
  box->SetOKCommand(MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, kRestartCommand));
  box->SetOKButtonText("#Tovek_MustRestart_Button");
  box->SetCancelCommand(MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, "Cancel"));
  box->SetCancelButtonText("#skarl_Cancel");
  box->DoModal();
}

const skarl2::Command<CSubPanelOptionsLanguage> CSubPanelOptionsLanguage::kCommands[] = {
    {kRestartCommand, [](CSubPanelOptionsLanguage&) { GetClient().QuitAndRestart(); }},
};

void CSubPanelOptionsLanguage::OnCommand(std::string_view command) {
  // The page's base takes nothing that a button here could send.
  if (!RunCommand(*this, kCommands, command)) skarl2::Panel::OnCommand(command);
}

const skarl2::ClassCommands& CSubPanelOptionsLanguage::GetCommands() const {
  static const skarl2::ClassCommands commands(kCommands, skarl2::Panel::GetCommands());
  return commands;
}
