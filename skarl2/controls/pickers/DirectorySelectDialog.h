#pragma once

#include <optional>
#include <string>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {

class Button;
class ComboBox;
class TreeView;

// Lets the user pick or create a folder. The action signal "DirectorySelected" carries its path,
// ending in "/", under "dir". The dialog deletes itself when it closes.
class DirectorySelectDialog : public Frame {
 public:
  DirectorySelectDialog(Panel* parent, std::string_view titleOrToken);

  // Shows the first level of the path's drive.
  void SetStartDirectory(std::string_view path);
  // The name that is proposed for a new folder.
  void SetDefaultCreateDirectoryName(std::string_view name);
  void ActivateCentered();

  std::string GetPathFromTreeNode(int item) const;

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<DirectorySelectDialog> kCommands[];

 protected:
  virtual void OnTextChanged();
  virtual void OnTreeViewItemSelected();
  virtual void OnCreateDirectory(std::string_view name);

  // Frame:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;

 private:
  friend class DirectoryTreeView;

  void AddSubFolders(int item);
  void FillDriveList();
  std::optional<std::string> GetSelectedPath() const;

  // Owned by this panel.
  ComboBox* driveCombo_;
  TreeView* tree_;
  Button* createButton_;
  Button* selectButton_;
  Button* cancelButton_;
  std::string currentDrive_;
  std::string defaultNewName_;
};

}  // namespace skarl2
