/*
 * Exercises a sheet of pages, both with tabs inside a dialog and with a combo box in place of the
 * tabs. Every page writes what it is told into one shared string, so a test can check the order of
 * calls across pages. The tests switch, disable, delete and apply pages by mouse, keys and calls,
 * and read that string, the messages sent and the focus.
 */
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/sheets/PropertyDialog.h"
#include "skarl2/controls/sheets/PropertyPage.h"
#include "skarl2/controls/text/ComboBox.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::IsEmpty;

// Has one button, and writes down what it is told.
class Page : public PropertyPage {
 public:
  // The button is named after its page, as in "aButton", so the focus tells which page is in
  // front.
  Page(std::string_view name, std::string& events) : PropertyPage(nullptr, name), events_(events) {
    (new Button(this, std::string(name) + "Button", "Go"))->SetTabPosition(1);
  }

  void OnResetData() override { Record("reset"); }
  void OnApplyChanges() override { Record("apply"); }
  void OnPageShow() override { Record("show"); }
  void OnPageHide() override { Record("hide"); }

 private:
  // Appends, for example, "show:b " with a space at the end, which the expected strings must have
  // too.
  void Record(const std::string& event) { events_ += event + ":" + std::string(GetName()) + " "; }

  std::string& events_;
};

// The string must outlive the pages, as they hold a reference to it.
class PropertySheetTest : public ToolkitTest {
 protected:
  // Lies within the second tab, which spans x from 65 to 177 once it is active.
  static constexpr Point kSecondTab = {80, 15};

  // The first title is the beginning of the second, which the test of disabling depends on.
  void AddPages(PropertySheet& sheet) {
    sheet.AddPage(new Page("a", events_), "One");
    sheet.AddPage(new Page("b", events_), "One and more");
    sheet.AddPage(new Page("c", events_), "Last");
    Settle();
  }

  PropertySheet& OpenDialog() {
    dialog_ = new PropertyDialog(&Root(), "Dialog");
    dialog_->SetBounds(100, 100, 400, 300);
    dialog_->Activate();
    Settle();
    AddPages(*dialog_->GetPropertySheet());
    return *dialog_->GetPropertySheet();
  }

  // Empties the string as it returns it, so each check covers only what happened since the last
  // one.
  std::string TakeEvents() { return std::exchange(events_, {}); }
  static std::string_view Focused() { return GetPanelTree()->GetName(GetInput()->GetFocus()); }

  PropertyDialog* dialog_ = nullptr;
  std::string events_;
};

TEST_F(PropertySheetTest, TabsSwitchPages) {
  PropertySheet& sheet = OpenDialog();
  MessageLog& log = Listen(sheet);
  // A page already in the sheet is not added again: the count stays at 3.
  sheet.AddPage(sheet.GetPage(0), "Again");
  EXPECT_EQ(sheet.GetNumPages(), 3);
  EXPECT_EQ(TakeEvents(), "reset:a reset:b reset:c show:a ");

  // The right button asks for a context menu and does not switch, so PageChanged appears once.
  Click(sheet, kSecondTab, MouseCode::kRight);
  Click(sheet, kSecondTab);
  EXPECT_THAT(log.Take(), ElementsAre("OpenContextMenu", "PageChanged"));
  EXPECT_EQ(TakeEvents(), "hide:a show:b ");
  EXPECT_EQ(sheet.GetActiveTab()->GetBounds(), (Rect{65, 2, 112, 27}));
  // The tab ends at 2 + 27 = 29 and the page starts at 28, so they overlap by one pixel.
  EXPECT_EQ(sheet.GetActivePage()->GetBounds(), (Rect{0, 28, 390, 206}));
  EXPECT_FALSE(sheet.GetPage(0)->IsVisible());
}

TEST_F(PropertySheetTest, KeyboardWalksTabsPageAndButtons) {
  PropertySheet& sheet = OpenDialog();
  EXPECT_EQ(Focused(), "aButton");
  // With the focus on a button in the page, an arrow must not switch tabs.
  PressKey(KeyCode::kRight);
  EXPECT_EQ(sheet.GetActivePageNum(), 0);
  // The Apply button is not in the round, as it has not been made visible.
  for (const char* expected : {"OKButton", "CancelButton", "tab"}) {
    PressKey(KeyCode::kTab);
    EXPECT_EQ(Focused(), expected);
  }
  PressKey(KeyCode::kLeft);
  for (int press = 0; press < 3; ++press)
    PressKey(KeyCode::kRight);
  EXPECT_EQ(sheet.GetActivePageNum(), 2);
  PressKey(KeyCode::kTab);
  EXPECT_EQ(Focused(), "cButton");
  PressKeys({KeyCode::kLeftShift, KeyCode::kTab});
  EXPECT_EQ(Focused(), "tab");
}

TEST_F(PropertySheetTest, DisablingMatchesTabsByPrefixAndKeepsTheUserOut) {
  PropertySheet& sheet = OpenDialog();
  sheet.ChangeActiveTab(2);
  // A tab matches when its title begins the given name, in any case. Both "One" and "One and more"
  // begin "ONE AND MORE", so both are disabled and Left has nowhere to go.
  sheet.DisablePage("ONE AND MORE");
  Settle();
  Click(sheet, kSecondTab);
  // Puts the focus on the active tab, so that Left is meant for the tabs.
  Click(*sheet.GetActiveTab());
  PressKey(KeyCode::kLeft);
  EXPECT_EQ(sheet.GetActivePageNum(), 2);
  // Only "One" matches this shorter name. The second tab stays disabled, and Left skips it on the
  // way from 2 to 0.
  sheet.EnablePage("One");
  PressKey(KeyCode::kLeft);
  EXPECT_EQ(sheet.GetActivePageNum(), 0);
}

TEST_F(PropertySheetTest, DeletingPagesKeepsTheComboBoxInStep) {
  auto& combo = Add<ComboBox>({0, 0, 200, 24}, "Combo", 5, false);
  auto& sheet = Add<PropertySheet>({0, 30, 300, 200}, "Sheet", &combo);
  AddPages(sheet);
  sheet.DeletePage(sheet.GetPage(0));
  Settle();
  EXPECT_EQ(sheet.GetActiveTabTitle(), "One and more");
  EXPECT_EQ(combo.GetText(), "One and more");

  // After the deletion the rows are b and c, so row 1 is c.
  combo.ActivateItemByRow(1);
  Settle();
  EXPECT_EQ(sheet.GetActivePage()->GetName(), "c");
  // With a combo box there are no tabs, and the page fills the whole sheet.
  EXPECT_EQ(sheet.GetActivePage()->GetBounds(), (Rect{0, 0, 300, 200}));
  sheet.DeletePage(sheet.GetActivePage());
  // Deleting the last page in the row makes the one before it active.
  EXPECT_EQ(sheet.GetActivePage()->GetName(), "b");
  sheet.DeletePage(sheet.GetActivePage());
  Settle();
  EXPECT_EQ(sheet.GetActiveTab(), nullptr);
  EXPECT_EQ(combo.GetItemCount(), 0);
}

TEST_F(PropertySheetTest, ComboBoxSettlesOnTheLastOfSeveralSwitches) {
  auto& combo = Add<ComboBox>({0, 0, 200, 24}, "Combo", 5, false);
  auto& sheet = Add<PropertySheet>({0, 30, 300, 200}, "Sheet", &combo);
  AddPages(sheet);
  TakeEvents();
  sheet.ChangeActiveTab(1);
  // The second switch comes before the combo box has caught up with the first. Anything it sends
  // late must not switch the sheet back, which would add events to the list below.
  sheet.ChangeActiveTab(2);
  Settle();
  EXPECT_EQ(TakeEvents(), "hide:a show:b hide:b show:c ");
  EXPECT_EQ(combo.GetText(), "Last");
}

TEST_F(PropertySheetTest, ApplyAndOKStoreThePagesAndEscapeDoesNot) {
  PropertySheet& sheet = OpenDialog();
  MessageLog& log = Listen(*dialog_);
  Panel& apply = FindControl(*dialog_, "ApplyButton");
  EXPECT_EQ(FindControl(*dialog_, "OKButton").GetPos(), (Point{235, 267}));
  dialog_->SetApplyButtonVisible(true);
  // A page asks for the Apply button by a signal, and applying disables the button again.
  sheet.GetPage(0)->PostActionSignal(MakeKeyValues("ApplyButtonEnable"));
  Settle();
  // Drops the events of opening, so only those of the click remain.
  TakeEvents();
  Click(apply);
  EXPECT_EQ(TakeEvents(), "apply:a apply:b apply:c ");
  EXPECT_THAT(log.Take(), ElementsAre("ApplyChanges"));
  EXPECT_FALSE(apply.IsEnabled());

  PressKey(KeyCode::kEscape);
  EXPECT_FALSE(dialog_->IsVisible());
  // Escape closes the dialog without ApplyChanges.
  EXPECT_THAT(log.Take(), IsEmpty());

  dialog_->Activate();
  Settle();
  // Moves the focus off the page, so that Enter goes to the dialog's default button.
  Click(*sheet.GetActiveTab());
  PressKey(KeyCode::kEnter);
  // The string was last emptied after Apply, so this also shows that neither Escape nor opening
  // the dialog again called the pages.
  EXPECT_EQ(TakeEvents(), "apply:a apply:b apply:c ");
  EXPECT_FALSE(dialog_->IsVisible());
}

}  // namespace
}  // namespace test
