#include "TovekUI/shell/root/TovekRootDialog.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shell/modules/ModuleLoader.h"
#include "TovekUI/shell/root/NotifyTrayHintDialog.h"

namespace {

constexpr skarl2::Size kSize = {430, 290};
constexpr std::string_view kOpenPrefix = "Open:";

}  // namespace

CTovekRootDialog::CTovekRootDialog() : Frame(nullptr, "TovekRootDialog") {
  SetSize(kSize.wide, kSize.tall);
  SetSizeable(false);
  SetTitle("#TovekRoot_Title");
  LoadControlSettings("Tovek/Cached/TovekRootDialog.res");
  MoveToCenterOfScreen();
}

void CTovekRootDialog::OnCommand(std::string_view command) {
  if (!text::StartsWithNoCase(command, kOpenPrefix)) return Frame::OnCommand(command);
  const std::string_view name = command.substr(kOpenPrefix.size());
  if (text::EqualsNoCase(name, "storefront")) {
    GetClient().OpenStorefront(0);
  } else {
    GetModuleLoader().ActivateModuleByName(name);
  }
}

const skarl2::ClassCommands& CTovekRootDialog::GetCommands() const {
  static const skarl2::ClassCommands commands({kOpenPrefix}, Frame::GetCommands());
  return commands;
}

void CTovekRootDialog::OnClose() {
  Frame::OnClose();
  if (!GetTovekDoc().GetShowTrayHint()) return;
  auto* hint = new CNotifyTrayHintDialog;
  hint->Activate();
  hint->MoveToCenterOfScreen();
}
