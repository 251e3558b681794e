/*
 * Runs the folder picker over real folders made in the test's home folder. The tests open the tree
 * down to a folder, select it, and then create folders or confirm the choice through the buttons
 * and keys a user has. Results are checked in three places: the tree's items, the disk, and the
 * messages the dialog sends.
 */
#include "skarl2/controls/lists/TreeView.h"
#include "skarl2/controls/pickers/CreateDirectoryDialog.h"
#include "skarl2/controls/pickers/DirectorySelectDialog.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/MessageBox.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;

// The members depend on each other in order: the dialog is made first, then its tree is looked up
// and its messages are listened to.
class DirectorySelectDialogTest : public ToolkitTest {
 protected:
  DirectorySelectDialogTest() {
    // One folder has a visible child, one has only a hidden child, one is itself hidden, and the
    // last entry is a plain file. Only the first two may appear in the tree, and only Alpha may
    // look openable.
    for (const char* file : {"beta/.git/x", "Alpha/inner/x", ".hidden/x", "file"}) {
      WriteFile(folder_ / file, "");
    }
    dialog_->SetStartDirectory(folder_.string());
    dialog_->ActivateCentered();
    Settle();
  }

  // Opens the tree down to the folder, and selects it.
  int Select(const std::filesystem::path& folder) {
    // Joining with an empty name adds a trailing slash, the form in which the tree gives its
    // paths. It also keeps a prefix match to whole names: "/a/b/" starts with "/a/" but not with
    // "/a/bc/".
    const std::string wanted = (folder / "").string();
    // Opening an item adds its children under higher ids, and the limit is read anew on each pass,
    // so one loop gets all the way down.
    for (int item = 0; item < tree_.GetHighestItemID(); ++item) {
      const std::string path = dialog_->GetPathFromTreeNode(item);
      if (path == wanted) tree_.SetSelectedItem(item);
      if (path != wanted && wanted.starts_with(path)) tree_.ExpandItem(item, true);
    }
    Settle();
    return tree_.GetSelectedItem();
  }

  // Those that can be opened end in "+".
  std::vector<std::string> ChildrenOf(int parent) {
    std::vector<std::string> names;
    // Goes by item id, so the names come in the order they were added, which need not be the order
    // on screen.
    for (int item = 0; item < tree_.GetHighestItemID(); ++item) {
      if (tree_.GetItemParent(item) != parent) continue;
      const KeyValues& data = *tree_.GetItemData(item);
      names.push_back(data.GetString("Text") + (data.GetBool("Expand") ? "+" : ""));
    }
    return names;
  }

  void Create(std::string_view name) {
    // Typing replaces the proposed name. An empty name types nothing, so the proposal has to be
    // empty too, or Enter would submit "Proposed".
    dialog_->SetDefaultCreateDirectoryName(name.empty() ? "" : "Proposed");
    Click(*dialog_.Get(), "CreateButton");
    Type(name);
    PressKey(KeyCode::kEnter);
  }

  const std::filesystem::path folder_ = HomeFolder() / "picked";
  HandleTo<DirectorySelectDialog> dialog_ = new DirectorySelectDialog(&Root(), "Choose");
  TreeView& tree_ = Find<TreeView>(*dialog_.Get(), "DirTree");
  MessageLog& log_ = Listen(*dialog_.Get());
};

TEST_F(DirectorySelectDialogTest, OffersNothingUntilAFolderIsSelected) {
  EXPECT_FALSE(FindControl(*dialog_.Get(), "SelectButton").IsEnabled());
  Click(*dialog_.Get(), "CreateButton");
  // With no folder selected there is no parent to create in, so the click opens no dialog.
  EXPECT_EQ(ShownWindow<CreateDirectoryDialog>(), nullptr);
  // Shift+Tab brings the focus to the tree, Down selects its first item, and two Tabs lead to the
  // select button, which Space presses.
  PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
  for (const KeyCode key : {KeyCode::kDown, KeyCode::kTab, KeyCode::kTab, KeyCode::kSpace}) {
    PressKey(key);
  }
  EXPECT_THAT(log_.Take(), ElementsAre("DirectorySelected dir=/"));
  // The handle is empty once the choice is made, so the dialog must not be used after this.
  EXPECT_FALSE(dialog_);
}

TEST_F(DirectorySelectDialogTest, CreatesAFolderBesideTheVisibleOnesAndSelectsIt) {
  const int parent = Select(folder_);
  Create("Sauvé");
  // Beta has no "+" because its only child is hidden.
  EXPECT_THAT(ChildrenOf(parent), ElementsAre("Alpha+", "beta", "Sauvé"));
  const std::string created = (folder_ / "Sauvé/").string();
  EXPECT_TRUE(std::filesystem::is_directory(created));
  // The new folder is selected as well as created, so the box already shows its path and the next
  // click confirms it.
  EXPECT_EQ(Find<ComboBox>(*dialog_.Get(), "DriveCombo").GetText(), created);
  Click(*dialog_.Get(), "SelectButton");
  EXPECT_THAT(log_.Take(), ElementsAre("DirectorySelected dir=" + created));
}

TEST_F(DirectorySelectDialogTest, TheNameDialogLeavesThePickersDefaultButtonAlone) {
  Select(folder_);
  Click(*dialog_.Get(), "CreateButton");
  // The picker's own group must still name the button just clicked, although a second dialog with
  // buttons of its own is now open.
  EXPECT_EQ(dialog_->GetFocusNavGroup().GetCurrentDefaultButton(),
            FindControl(*dialog_.Get(), "CreateButton").GetRuntimePanel());
}

TEST_F(DirectorySelectDialogTest, RefusesNamesThatExistOrLeadElsewhere) {
  const int parent = Select(folder_);
  // The last name is a\b once the escape is read. Both kinds of slash are refused, even where the
  // parent exists, as with Alpha/deeper.
  for (const char* name : {"Alpha", "", "..", "../outside", "Alpha/deeper", "a\\b"}) {
    Create(name);
    ASSERT_NE(ShownWindow<MessageBox>(), nullptr) << name;
    // Dismisses the message box, so that the next round can click the picker again.
    PressKey(KeyCode::kEnter);
  }
  EXPECT_THAT(ChildrenOf(parent), ElementsAre("Alpha+", "beta"));
  // The picked folder lies directly in the home folder, so "../outside" would have ended up here.
  EXPECT_FALSE(std::filesystem::exists(HomeFolder() / "outside"));
}

}  // namespace
}  // namespace test
