#include "skarl2/controls/pickers/DirectorySelectDialog.h"

#include "Interfaces/Text.h"
#include "host/os/files/Paths.h"
#include "host/os/files/SubFolders.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/images/ImageList.h"
#include "skarl2/controls/lists/TreeView.h"
#include "skarl2/controls/pickers/CreateDirectoryDialog.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace skarl2 {
namespace {

constexpr Size kInitialSize = {320, 360};
constexpr Size kMinimumSize = {300, 240};
constexpr int kMargin = 24;
constexpr int kRowTall = 24;
constexpr int kDriveTop = 30;
constexpr int kTreeMargin = 64;  // Above and below.
constexpr int kCreateButtonWide = 104;
constexpr int kButtonWide = 72;
constexpr int kButtonGap = 4;
constexpr int kDriveLines = 6;
constexpr std::size_t kMaxProposedNameBytes = 63;
constexpr int kFolderImage = 1;
constexpr int kSelectedFolderImage = 2;

KeyValuesPtr MakeFolderItem(std::string_view name) {
  return MakeKeyValues("item", "Text", name, "Image", kFolderImage, "SelectedImage",
                       kSelectedFolderImage);
}

// The drive that holds a path, or else the first.
std::string DriveOf(std::string_view path) {
  const std::vector<std::string> drives = GetSystem()->GetAvailableDrives();
  for (const std::string& drive : drives) {
    if (text::StartsWithNoCase(path, drive)) return drive;
  }
  return drives.empty() ? "" : drives.front();
}

}  // namespace

// Lists a folder when it is first opened.
class DirectoryTreeView : public TreeView {
 public:
  explicit DirectoryTreeView(DirectorySelectDialog& dialog)
      : TreeView(&dialog, "DirTree"), dialog_(dialog) {}

 private:
  // TreeView:
  void PopulateChildren(int item) override { dialog_.AddSubFolders(item); }

  DirectorySelectDialog& dialog_;
};

DirectorySelectDialog::DirectorySelectDialog(Panel* parent, std::string_view titleOrToken)
    : Frame(parent, {}),
      driveCombo_(new ComboBox(this, "DriveCombo", kDriveLines, false)),
      tree_(new DirectoryTreeView(*this)),
      createButton_(AddDialogButton("CreateButton", "#Skarl_CreateFolder", "Create")),
      selectButton_(AddDialogButton("SelectButton", "#Skarl_Select", "Select")),
      cancelButton_(AddDialogButton("CancelButton", "#Skarl_Cancel", "Cancel")) {
  SetTitle(titleOrToken);
  SetSize(kInitialSize.wide, kInitialSize.tall);
  SetMinimumSize(kMinimumSize.wide, kMinimumSize.tall);
  SetDeleteSelfOnClose(true);
  SetTabOrder({tree_, createButton_, selectButton_, cancelButton_, driveCombo_});
}

const ClassMessageMap& DirectorySelectDialog::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "DirectorySelectDialog", Frame::GetMessageMap(),
      {
          {msg::kTextChanged, &DirectorySelectDialog::OnTextChanged},
          {msg::kTreeViewItemSelected, &DirectorySelectDialog::OnTreeViewItemSelected},
          {msg::kCreateDirectory, &DirectorySelectDialog::OnCreateDirectory, key::kDir},
      });
  return map;
}

void DirectorySelectDialog::SetStartDirectory(std::string_view path) {
  currentDrive_ = DriveOf(path);
  tree_->RemoveAll();
  const int root = tree_->AddItem(*MakeKeyValues("root", "Text", currentDrive_), TreeView::kNoItem);
  AddSubFolders(root);
  tree_->ExpandItem(root, true);
  FillDriveList();
  selectButton_->SetEnabled(GetSelectedPath().has_value());
}

void DirectorySelectDialog::FillDriveList() {
  driveCombo_->DeleteAllItems();
  for (const std::string& drive : GetSystem()->GetAvailableDrives()) {
    const int item = driveCombo_->AddItem(drive, MakeKeyValues("drive", "drive", drive).get());
    if (drive == currentDrive_) driveCombo_->ActivateItem(item);
  }
}

void DirectorySelectDialog::AddSubFolders(int item) {
  GetSurface()->SetCursor(CursorCode::kBusy);
  const std::string path = GetPathFromTreeNode(item);
  for (const std::string& name : os::ListSubFolders(path)) {
    const KeyValuesPtr folder = MakeFolderItem(name);
    folder->Set("Expand", os::HasSubFolder(path + name));
    tree_->AddItem(*folder, item);
  }
}

void DirectorySelectDialog::SetDefaultCreateDirectoryName(std::string_view name) {
  defaultNewName_ = text::Truncate(name, kMaxProposedNameBytes);
}

void DirectorySelectDialog::ActivateCentered() {
  Activate();
  MoveToCenterOfScreen();
}

std::string DirectorySelectDialog::GetPathFromTreeNode(int item) const {
  std::string path;
  for (; tree_->IsItemIDValid(item); item = tree_->GetItemParent(item)) {
    const std::string name = tree_->GetItemData(item)->GetString("Text");
    path.insert(0, name.ends_with('/') ? name : name + '/');
  }
  return path;
}

std::optional<std::string> DirectorySelectDialog::GetSelectedPath() const {
  const int item = tree_->GetSelectedItem();
  if (!tree_->IsItemIDValid(item)) return std::nullopt;
  return GetPathFromTreeNode(item);
}

// Select and Create want a folder, and do nothing without one.
const Command<DirectorySelectDialog> DirectorySelectDialog::kCommands[] = {
    {"Cancel", [](DirectorySelectDialog& dialog) { dialog.Close(); }},
    {"Select",
     [](DirectorySelectDialog& dialog) {
       const std::optional<std::string> path = dialog.GetSelectedPath();
       if (!path) return;
       dialog.PostActionSignal(MakeKeyValues(msg::kDirectorySelected, key::kDir, *path));
       dialog.Close();
     }},
    {"Create",
     [](DirectorySelectDialog& dialog) {
       if (!dialog.GetSelectedPath()) return;
       // As a child, it sends its action signals here.
       (new CreateDirectoryDialog(&dialog, dialog.defaultNewName_))->Activate();
     }},
};

void DirectorySelectDialog::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
}

const ClassCommands& DirectorySelectDialog::GetCommands() const {
  static const ClassCommands commands(kCommands, Frame::GetCommands());
  return commands;
}

void DirectorySelectDialog::OnTextChanged() {
  const KeyValues* data = driveCombo_->GetActiveItemUserData();
  if (!data) return;
  const std::string drive = data->GetString("drive");
  if (!text::EqualsNoCase(drive, currentDrive_)) SetStartDirectory(drive);
}

void DirectorySelectDialog::OnTreeViewItemSelected() {
  const std::optional<std::string> path = GetSelectedPath();
  selectButton_->SetEnabled(path.has_value());
  if (!path) return;
  driveCombo_->UpdateItem(driveCombo_->GetActiveItem(), *path);
  driveCombo_->SetText(*path);
}

void DirectorySelectDialog::OnCreateDirectory(std::string_view name) {
  const std::optional<std::string> path = GetSelectedPath();
  if (!path) return;
  const int parent = tree_->GetSelectedItem();
  // The tree lists a folder only while it has no item in it, so that must happen first.
  tree_->ExpandItem(parent, true);
  if (!os::IsPlainName(name) || !os::CreateFolder(*path + std::string(name))) {
    auto* box =
        new MessageBox("#skarl_CreateDirectoryFail_Title", "#skarl_CreateDirectoryFail_Info", this);
    box->DoModal(this);
    return;
  }
  const int item = tree_->AddItem(*MakeFolderItem(name), parent);
  tree_->MakeItemVisible(item);
  tree_->SetSelectedItem(item);
}

void DirectorySelectDialog::ApplySchemeSettings(IScheme& scheme) {
  auto images = std::make_shared<ImageList>();
  images->SetImageAtIndex(kFolderImage, GetSchemeManager()->GetImage("Resource/icon_folder"));
  images->SetImageAtIndex(kSelectedFolderImage,
                          GetSchemeManager()->GetImage("Resource/icon_folder_selected"));
  tree_->SetImageList(std::move(images));
  Frame::ApplySchemeSettings(scheme);
}

void DirectorySelectDialog::PerformLayout() {
  Frame::PerformLayout();
  const int innerWide = GetWide() - 2 * kMargin;
  driveCombo_->SetBounds(kMargin, kDriveTop, innerWide, kRowTall);
  tree_->SetBounds(kMargin, kTreeMargin, innerWide, GetTall() - 2 * kTreeMargin);

  const int buttonTop = GetTall() - kMargin - kRowTall;
  const int cancelLeft = GetWide() - kMargin - kButtonWide;
  createButton_->SetBounds(kMargin, buttonTop, kCreateButtonWide, kRowTall);
  selectButton_->SetBounds(cancelLeft - kButtonGap - kButtonWide, buttonTop, kButtonWide, kRowTall);
  cancelButton_->SetBounds(cancelLeft, buttonTop, kButtonWide, kRowTall);
}

}  // namespace skarl2
