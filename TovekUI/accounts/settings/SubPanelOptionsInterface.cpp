#include "TovekUI/accounts/settings/SubPanelOptionsInterface.h"

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/accounts/settings/ComboChoice.h"
#include "TovekUI/accounts/settings/DialogSettings.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/RegistryValue.h"
#include "host/os/files/Folders.h"
#include "skarl2/controls/text/ComboBox.h"

using skarl2::MakeKeyValues;

namespace {

constexpr int kVisibleLines = 9;
constexpr std::string_view kMenuChoice = "#TovekUI_Tovek_Menu";
constexpr std::string_view kAutoLaunchCheck = "AutoLaunchCheck";

constexpr std::string_view kWindowValue = "TovekDefaultDialog";
constexpr std::string_view kWindowKey = "name";
constexpr std::string_view kSkinValue = "Skin";
constexpr std::string_view kSkinKey = "dir";

// The registry mirrors this value to the desktop's autostart folder.
RegistryValue RunValue() {
  return RegistryValue(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run\Tovek)");
}

bool StartsWithDesktop() {
  return !RunValue().GetString().value_or("").empty();
}

bool SetStartsWithDesktop(bool starts) {
  if (!starts) return RunValue().SetString("");
  // Each start publishes the program's path, unless a full disk has kept it from doing so.
  const std::string executable =
      ClientValue("TovekExe").GetString().value_or(os::ExecutablePath().native());
  return RunValue().SetString('"' + text::ReplaceAll(executable, "/", "\\") + "\" -silent");
}

}  // namespace

CSubPanelOptionsInterface::CSubPanelOptionsInterface(skarl2::Panel* parent)
    : PropertyPage(parent, {}) {
  windowCombo_ =
      new skarl2::ComboBox(this, "FavoriteWindowCombo", kVisibleLines, /*editable=*/false);
  skinCombo_ = new skarl2::ComboBox(this, "SkinCombo", kVisibleLines, /*editable=*/false);
  LoadControlSettings("tovek/cached/SettingsSubInterface.res");
}

void CSubPanelOptionsInterface::OnResetData() {
  ListWindows();
  ChooseItem(*windowCombo_, kWindowKey, ClientValue(kWindowValue).GetString().value_or(""));
  SetControlInt(kAutoLaunchCheck, StartsWithDesktop());
  ListSkins();
  ChooseItem(*skinCombo_, kSkinKey, ClientValue(kSkinValue).GetString().value_or(""));
}

void CSubPanelOptionsInterface::OnApplyChanges() {
  const bool window =
      ClientValue(kWindowValue).SetString(GetChoice(*windowCombo_, kWindowKey, kMenuChoice));
  const bool desktop = SetStartsWithDesktop(GetControlInt(kAutoLaunchCheck) != 0);
  const bool skin = ClientValue(kSkinValue).SetString(GetChoice(*skinCombo_, kSkinKey));
  if (!window || !desktop || !skin) CDialogSettings::NoteUnsavedChanges(*this);
}

void CSubPanelOptionsInterface::ListWindows() {
  windowCombo_->DeleteAllItems();
  windowCombo_->AddItem(kMenuChoice);
  for (int index = 0; index < GetClient().GetModuleLoader().GetModuleCount(); ++index) {
    const std::string label = GetClient().GetModuleLoader().GetModuleLabel(index);
    windowCombo_->AddItem(label, MakeKeyValues("FriendlyName", kWindowKey, label).get());
  }
}

void CSubPanelOptionsInterface::ListSkins() {
  const auto add = [this](std::string_view text, std::string_view folder) {
    skinCombo_->AddItem(text, MakeKeyValues("skin", kSkinKey, folder).get());
  };
  skinCombo_->DeleteAllItems();
  add("#TovekUI_Skins_DefaultSkin", "");
  for (const auto& entry : skarl2::GetFileSystem()->FindFiles("skins/*.*", "PLATFORM")) {
    if (entry.isDirectory && !entry.name.starts_with('.')) add(entry.name, entry.name);
  }
}
