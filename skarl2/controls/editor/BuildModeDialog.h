#pragma once

#include <string>
#include <vector>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/editor/EditorRow.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {

class BuildMode;
class Button;
class ComboBox;
class MenuButton;
class PanelListPanel;

// The layout editor's window: it shows the settings of the control being edited, and adds,
// deletes, copies and saves the controls of a group. It never outlives that group.
class BuildModeDialog : public Frame {
 public:
  explicit BuildModeDialog(BuildGroup& group);

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<BuildModeDialog> kCommands[];

 private:
  void CreateFileChooser();
  void CreateNewControlChooser();
  void CreateVariablesButton();
  Button* CreateButton(std::string_view name, std::string_view text, std::string_view command);

  void ShowStatus(const Panel* control);
  // The values in the rows.
  KeyValuesPtr StoreSettings() const;
  Panel* AddNewControl(std::string_view className, Point pos);
  void Save();
  void Exit();
  void ShowHelp();

  void OnSetActiveControl(Panel* control);
  void OnUpdateControlData(Panel* control);
  void OnApplyDataToControls();
  void OnTextChanged(Panel* source);
  void OnDeletePanel();
  void OnStoreUndo();
  void OnUndo();
  void OnCopy();
  void OnPaste();
  void OnEnableSaveButton();
  void OnPanelMoved();
  void OnLeaveBuildMode();
  void OnSetClipboardText(std::string_view text);

  // Frame:
  void PerformLayout() override;
  void OnKeyCodeTyped(KeyCode code) override;
  void OnClose() override;

  BuildGroup& group_;
  BuildMode& buildMode_;
  HandleTo<Panel> control_;
  std::vector<EditorRow> rows_;
  KeyValuesPtr undoSettings_;
  KeyValuesPtr copiedSettings_;
  std::string copiedClassName_;

  // Owned by this panel.
  PanelListPanel* rowsPanel_ = nullptr;
  ComboBox* fileChooser_ = nullptr;
  Label* statusLabel_ = nullptr;
  Panel* divider_ = nullptr;
  ComboBox* newControlChooser_ = nullptr;
  Button* exitButton_ = nullptr;
  Button* saveButton_ = nullptr;
  Button* applyButton_ = nullptr;
  Button* deleteButton_ = nullptr;
  MenuButton* variablesButton_ = nullptr;
};

}  // namespace skarl2
