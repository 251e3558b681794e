#include "skarl2/controls/editor/BuildModeDialog.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/labels/Divider.h"
#include "skarl2/controls/layout/BuildGroup.h"
#include "skarl2/controls/layout/BuildMode.h"
#include "skarl2/controls/lists/PanelListPanel.h"
#include "skarl2/controls/menus/MenuButton.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace skarl2 {

namespace {

constexpr Size kMinimumSize = {300, 256};
constexpr Size kInitialSize = {300, 400};
constexpr Size kButtonSize = {64, 24};
constexpr int kVariablesButtonWidth = 72;
constexpr int kNewControlChooserWidth = 116;
constexpr int kFileChooserLines = 10;
constexpr int kNewControlChooserLines = 15;

constexpr int kMargin = 16;
constexpr int kTop = 40;
constexpr int kLineGap = 4;
constexpr int kButtonGap = 6;
constexpr int kDividerGap = 8;
constexpr int kDividerHeight = 2;
constexpr int kButtonAreaHeight = 96;

constexpr std::string_view kNoNewControl = "None";
constexpr std::string_view kNewControlChoices[] = {
    kNoNewControl, "Button",   "CheckButton", "ComboBox",    "Divider",   "ImagePanel",
    "Label",       "URLLabel", "ProgressBar", "RadioButton", "TextEntry", "ToggleButton",
};

constexpr std::string_view kHelpText =
    "In the Build Mode Dialog Window:\n"
    "Delete button - deletes the currently selected panel if it is deletable.\n"
    "Apply button - applies changes to the Context Panel.\n"
    "Save button - saves all settings to file. \n"
    "Revert to saved- reloads the last saved file.\n"
    "Auto Update - any changes apply instantly.\n"
    "Typing Enter in any text field applies changes.\n"
    "New Control menu - creates a new panel in the upper left corner.\n"
    "\n"
    "In the Context Panel:\n"
    "After selecting and moving a panel Ctrl-z will undo the move.\n"
    "Shift clicking panels allows multiple panels to be selected into a group.\n"
    "Ctrl-c copies the settings of the last selected panel.\n"
    "Ctrl-v creates a new panel with the copied settings at the location of the mouse pointer.\n"
    "Arrow keys slowly move panels, holding shift + arrow will slowly resize it.\n"
    "Holding right mouse button down opens a dropdown panel creation menu.\n"
    "  Panel will be created where the menu was opened.\n"
    "Delete key deletes the currently selected panel if it is deletable.\n"
    "  Does nothing to multiple selections.";

}  // namespace

BuildModeDialog::BuildModeDialog(BuildGroup& group)
    : Frame(nullptr, ""), group_(group), buildMode_(group.GetBuildMode()) {
  SetMinimumSize(kMinimumSize.wide, kMinimumSize.tall);
  SetSize(kInitialSize.wide, kInitialSize.tall);
  SetTitle("SKARL Build Mode Editor");

  rowsPanel_ = new PanelListPanel(this, "BuildModeControls");
  CreateFileChooser();
  statusLabel_ = new Label(this, "StatusLabel", "");
  ShowStatus(nullptr);
  divider_ = new Divider(this, "Divider");
  CreateNewControlChooser();
  exitButton_ = CreateButton("ExitButton", "&Exit", "Exit");
  saveButton_ = CreateButton("SaveButton", "&Save", "Save");
  applyButton_ = CreateButton("ApplyButton", "&Apply", "Apply");
  deleteButton_ = CreateButton("DeletePanelButton", "Delete", "DeletePanel");
  CreateVariablesButton();

  int tabPosition = 0;
  for (Panel* control :
       std::initializer_list<Panel*>{applyButton_, rowsPanel_, variablesButton_, deleteButton_,
                                     newControlChooser_, saveButton_, exitButton_}) {
    control->SetTabPosition(++tabPosition);
  }
  LoadUserConfig("BuildModeDialog");
}

void BuildModeDialog::CreateFileChooser() {
  fileChooser_ = new ComboBox(this, "FileSelectionCombo", kFileChooserLines, /*editable=*/false);
  for (int i = 0; i < group_.GetRegisteredFileCount(); ++i)
    fileChooser_->AddItem(group_.GetRegisteredFileName(i));
  fileChooser_->SetEnabled(fileChooser_->GetItemCount() > 1);
}

void BuildModeDialog::CreateNewControlChooser() {
  newControlChooser_ = new ComboBox(this, "", kNewControlChooserLines, /*editable=*/false);
  newControlChooser_->SetSize(kNewControlChooserWidth, kButtonSize.tall);
  newControlChooser_->SetOpenDirection(ComboBox::OpenDirection::kUp);
  for (std::string_view choice : kNewControlChoices)
    newControlChooser_->AddItem(choice);
  newControlChooser_->ActivateItemByRow(0);
}

void BuildModeDialog::CreateVariablesButton() {
  variablesButton_ = new MenuButton(this, "VarsButton", "Variables");
  variablesButton_->SetSize(kVariablesButtonWidth, kButtonSize.tall);
  variablesButton_->SetOpenDirection(MenuOpenDirection::kAbove);

  const KeyValues& variables = group_.GetOwnerDialogVariables();
  if (!variables.GetFirstSubKey()) return variablesButton_->SetEnabled(false);
  auto* menu = new Menu(variablesButton_, "VarsMenu");
  for (const KeyValues& variable : variables.SubKeys()) {
    const std::string& name = variable.GetName();
    menu->AddMenuItem(name, MakeKeyValues("SetClipboardText", "text", "%" + name + "%"), this);
  }
  variablesButton_->SetMenu(menu);
}

Button* BuildModeDialog::CreateButton(std::string_view name, std::string_view text,
                                      std::string_view command) {
  auto* button = new Button(this, name, text);
  button->SetSize(kButtonSize.wide, kButtonSize.tall);
  button->SetContentAlignment(ContentAlignment::kCenter);
  button->SetCommand(command);
  return button;
}

const ClassMessageMap& BuildModeDialog::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "BuildModeDialog", Frame::GetMessageMap(),
      {
          {msg::kSetActiveControl, &BuildModeDialog::OnSetActiveControl, key::kPanelPtr},
          {msg::kUpdateControlData, &BuildModeDialog::OnUpdateControlData, key::kPanel},
          {msg::kStoreUndo, &BuildModeDialog::OnStoreUndo},
          {"ApplyDataToControls", &BuildModeDialog::OnApplyDataToControls},
          {msg::kTextChanged, &BuildModeDialog::OnTextChanged, key::kPanel},
          {msg::kDeletePanel, &BuildModeDialog::OnDeletePanel},
          {msg::kUndo, &BuildModeDialog::OnUndo},
          {msg::kCopy, &BuildModeDialog::OnCopy},
          {msg::kPaste, &BuildModeDialog::OnPaste},
          {msg::kEnableSaveButton, &BuildModeDialog::OnEnableSaveButton},
          {msg::kClose, &BuildModeDialog::OnLeaveBuildMode},
          {msg::kPanelMoved, &BuildModeDialog::OnPanelMoved},
          {"SetClipboardText", &BuildModeDialog::OnSetClipboardText, "text"},
      });
  return map;
}

void BuildModeDialog::PerformLayout() {
  Frame::PerformLayout();
  const int width = GetWide() - 2 * kMargin;
  const int line = statusLabel_->GetTall();
  fileChooser_->SetBounds(kMargin, kTop, width, line);
  statusLabel_->SetBounds(kMargin, kTop + line + kLineGap, width, line);
  const int rowsTop = kTop + 2 * (line + kLineGap);
  rowsPanel_->SetBounds(kMargin, rowsTop, width, GetTall() - rowsTop - kButtonAreaHeight);

  const int bottomRow = GetTall() - kMargin - applyButton_->GetTall();
  const int dividerTop = bottomRow - kDividerGap - kDividerHeight;
  divider_->SetBounds(kMargin, dividerTop, width, kDividerHeight);

  // The upper row runs from the left, and the bottom row ends where it ends.
  int x = kMargin;
  for (Panel* control :
       std::initializer_list<Panel*>{variablesButton_, deleteButton_, newControlChooser_}) {
    control->SetPos(x, dividerTop - kDividerGap - variablesButton_->GetTall());
    x += control->GetWide() + kButtonGap;
  }
  for (Button* button : {applyButton_, exitButton_, saveButton_}) {
    x -= button->GetWide() + kButtonGap;
    button->SetPos(x, bottomRow);
  }
}

const Command<BuildModeDialog> BuildModeDialog::kCommands[] = {
    {"Save", [](BuildModeDialog& dialog) { dialog.Save(); }},
    {"Exit", [](BuildModeDialog& dialog) { dialog.Exit(); }},
    {"Apply", [](BuildModeDialog& dialog) { dialog.OnApplyDataToControls(); }},
    {"DeletePanel", [](BuildModeDialog& dialog) { dialog.OnDeletePanel(); }},
    {"ShowHelp", [](BuildModeDialog& dialog) { dialog.ShowHelp(); }},
    {"RevertToSaved",
     [](BuildModeDialog& dialog) {
       GetSurface()->SetPopupWindowVisible(dialog.GetRuntimePanel(), false);
       dialog.buildMode_.RevertToSaved();  // Deletes this window.
     }},
};

void BuildModeDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const ClassCommands& BuildModeDialog::GetCommands() const {
  static const ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void BuildModeDialog::OnKeyCodeTyped(KeyCode code) {
  if (code == KeyCode::kEnter) return OnApplyDataToControls();
  Frame::OnKeyCodeTyped(code);
}

void BuildModeDialog::OnSetActiveControl(Panel* control) {
  if (control && control == control_.Get()) return OnUpdateControlData(control);
  control_ = control;
  rows_.clear();
  rowsPanel_->DeleteAllItems();
  rowsPanel_->MoveScrollBarToTop();
  if (!control) return ShowStatus(nullptr);

  for (DescribedSetting& setting : ParseDescription(control->GetDescription())) {
    const EditorRow& row = rows_.emplace_back(*this, std::move(setting));
    row.GetEditor().SetTabPosition(static_cast<int>(rows_.size()));
    rowsPanel_->AddItem(&row.GetLabel(), &row.GetEditor());
  }
  deleteButton_->SetEnabled(control->IsBuildModeDeletable());
  OnUpdateControlData(control);

  const std::string& file = group_.GetResourceName();
  fileChooser_->SetText(file.empty() ? "[ no resource file associated with dialog ]" : file);
  applyButton_->SetEnabled(false);
  InvalidateLayout();
  Repaint();
}

void BuildModeDialog::OnUpdateControlData(Panel* control) {
  if (!control) return;
  KeyValues settings(control->GetName());
  control->GetSettings(settings);
  for (EditorRow& row : rows_)
    row.Show(settings);
  ShowStatus(control);
}

void BuildModeDialog::ShowStatus(const Panel* control) {
  statusLabel_->SetText(control ? std::string(control->GetClassName()) + ": '" +
                                      std::string(control->GetName()) + "'"
                                : "[nothing currently selected]");
  statusLabel_->SetTextColorState(control ? Label::TextColorState::kNormal
                                          : Label::TextColorState::kDull);
  statusLabel_->InvalidateLayout(/*layoutNow=*/false, /*reloadScheme=*/true);
}

KeyValuesPtr BuildModeDialog::StoreSettings() const {
  KeyValuesPtr settings = MakeKeyValues(control_->GetName());
  for (const EditorRow& row : rows_)
    row.Store(*settings);
  return settings;
}

void BuildModeDialog::OnApplyDataToControls() {
  if (!control_ || rows_.empty()) return;
  applyButton_->SetEnabled(false);

  const std::string name = rows_.front().GetText();
  if (const Panel* named = group_.FindControlByName(name); named && named != control_.Get()) {
    (new MessageBox("Cannot Apply",
                    "Fieldname is not unique: " + name + "\nRename it and try again."))
        ->DoModal();
    return OnUpdateControlData(control_.Get());
  }
  GetLocalize()->ReloadFiles(*GetFileSystem());
  control_->ApplySettings(*StoreSettings());
  OnEnableSaveButton();
}

void BuildModeDialog::Save() {
  OnApplyDataToControls();
  if (group_.SaveControlSettings()) {
    saveButton_->SetEnabled(false);
  } else if (!group_.GetResourceName().empty()) {
    (new MessageBox("BuildMode - Error saving file",
                    group_.ControlSettingsFitTheirFile()
                        ? "Error: Could not save changes.  File is most likely read only."
                        : "Error: Could not save changes.  A setting is too long for the file: "
                          "shorten it, then save again."))
        ->DoModal();
  }
}

void BuildModeDialog::OnTextChanged(Panel* source) {
  if (source == fileChooser_) {
    const std::string file = fileChooser_->GetText();
    if (text::EqualsNoCase(file, group_.GetResourceName())) return;
    OnSetActiveControl(nullptr);
    return buildMode_.SwitchControlSettingsFile(file);
  }
  if (source == newControlChooser_ && newControlChooser_->GetText() != kNoNewControl) {
    AddNewControl(newControlChooser_->GetText(), {});
    newControlChooser_->ActivateItemByRow(0);
  }
  if (control_) applyButton_->SetEnabled(true);
}

Panel* BuildModeDialog::AddNewControl(std::string_view className, Point pos) {
  Panel* control = group_.CreateControlAt(className, pos.x, pos.y);
  if (!control) return nullptr;
  buildMode_.MousePressed(MouseCode::kLeft, *control);
  buildMode_.MouseReleased();
  OnEnableSaveButton();
  return control;
}

void BuildModeDialog::OnDeletePanel() {
  buildMode_.DeleteSelectedControls();
  OnSetActiveControl(buildMode_.GetCurrentPanel());
  undoSettings_.reset();
  OnEnableSaveButton();
}

void BuildModeDialog::OnStoreUndo() {
  undoSettings_ = control_ ? StoreSettings() : nullptr;
}

void BuildModeDialog::OnUndo() {
  if (const KeyValuesPtr settings = std::move(undoSettings_); settings && control_) {
    control_->ApplySettings(*settings);
    OnUpdateControlData(control_.Get());
  }
  OnEnableSaveButton();
}

void BuildModeDialog::OnCopy() {
  if (!control_) return;
  copiedSettings_ = StoreSettings();
  copiedClassName_ = control_->GetClassName();
}

void BuildModeDialog::OnPaste() {
  if (!copiedSettings_) return;
  const Point pos = group_.GetContextPanel().ScreenToLocal(GetInput()->GetCursorPos());
  Panel* control = AddNewControl(copiedClassName_, pos);
  if (!control) return;
  control->ApplySettings(*copiedSettings_);
  control->SetPos(pos.x, pos.y);
  control->SetName(group_.MakeUniqueControlName(*control));
}

void BuildModeDialog::OnEnableSaveButton() {
  saveButton_->SetEnabled(true);
}

void BuildModeDialog::OnPanelMoved() {
  applyButton_->SetEnabled(true);
}

void BuildModeDialog::OnSetClipboardText(std::string_view text) {
  GetSystem()->SetClipboardNarrowText(text);
}

void BuildModeDialog::ShowHelp() {
  auto* box = new MessageBox("Build Mode Help", kHelpText, this);
  box->AddActionSignalTarget(this);
  box->DoModal();
}

void BuildModeDialog::Exit() {
  if (buildMode_.IsRulerDisplayOn()) buildMode_.ToggleRulerDisplay();
  OnLeaveBuildMode();
}

void BuildModeDialog::OnLeaveBuildMode() {
  buildMode_.SetEnabled(false);
}

void BuildModeDialog::OnClose() {
  // Leaving build mode closes this window, by way of the command "Close".
  if (buildMode_.IsEnabled()) return OnLeaveBuildMode();
  Frame::OnClose();
  MarkForDeletion();
}

}  // namespace skarl2
