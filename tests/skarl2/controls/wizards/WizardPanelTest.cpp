/*
 * Drives a wizard of four linked pages through its buttons, keys and messages, and checks which
 * page shows, which events the pages receive and how the window is laid out. The fixture links the
 * pages, and tests adjust links and flags before Start runs the first page. The pages answer the
 * wizard's questions from those flags, while Press clicks a button and reports the visible pages
 * by name.
 */
#include "skarl2/controls/wizards/WizardPanel.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::HasSubstr;

class Page : public WizardSubPanel {
 public:
  using WizardSubPanel::WizardSubPanel;

  void OnDisplayAsNext() override { events += "next "; }
  void OnDisplayAsPrev() override { events += "prev "; }
  void OnDisplay() override { GetWizardPanel()->SetFinishButtonEnabled(next == nullptr); }
  bool ConfirmNext() override { return agrees; }
  bool ConfirmPrev() override { return agrees; }
  // The comma operator records the event first and then returns the answer, so a refusal leaves
  // its trace too.
  bool ConfirmFinish() override { return events += "finish ", agrees; }
  bool ConfirmCancel() override { return events += "cancel ", agrees; }
  bool ShouldDisplay() override { return displays; }
  bool HidesWizardButtons() override { return hidesButtons; }
  WizardSubPanel* GetNextSubPanel() override { return next; }
  WizardSubPanel* GetPrevSubPanel() override { return prev; }

  Page* next = nullptr;
  Page* prev = nullptr;
  bool agrees = true;
  bool displays = true;
  bool hidesButtons = false;
  std::string events;
};

class WizardPanelTest : public ToolkitTest {
 protected:
  WizardPanelTest() {
    wizard_->SetBounds(100, 100, 400, 300);
    a_->next = b_;
    b_->next = c_;
    c_->next = d_;
  }

  void Start() {
    wizard_->Run(a_);
    Settle();
  }

  Panel& Control(std::string_view name) { return FindControl(*wizard_.Get(), name); }

  // The names of the pages that show after a click.
  std::string Press(std::string_view button) {
    Click(Control(button));
    std::string shown;
    for (const Page* page : {a_, b_, c_, d_}) {
      if (page->IsVisible()) shown += page->GetName();
    }
    return shown;
  }

  // The wizard must be declared first, since the page initializers below use it. The handle turns
  // false once the wizard is deleted, which a test checks.
  HandleTo<WizardPanel> wizard_ = new WizardPanel(&Root(), "Wizard");
  Page* a_ = new Page(wizard_.Get(), "a");
  Page* b_ = new Page(wizard_.Get(), "b");
  Page* c_ = new Page(wizard_.Get(), "c");
  Page* d_ = new Page(wizard_.Get(), "d");
};

TEST_F(WizardPanelTest, BackSkipsPagesThatWereNotShown) {
  b_->displays = false;
  Start();
  EXPECT_FALSE(Control("PrevButton").IsEnabled());
  EXPECT_EQ(Press("NextButton"), "c");
  EXPECT_EQ(Press("PrevButton"), "a");
  EXPECT_FALSE(Control("PrevButton").IsEnabled());
  EXPECT_EQ(a_->events, "next prev ");
  EXPECT_EQ(b_->events, "");
}

TEST_F(WizardPanelTest, BackGoesToThePageNamedOnlyWhenItWasShown) {
  // b was shown, so d may lead straight back to it, past c. After that c no longer counts as a
  // page shown before b, so b's own link to c is passed over and Back gives a.
  d_->prev = b_;
  b_->prev = c_;
  Start();
  Press("NextButton");
  Press("NextButton");
  EXPECT_EQ(Press("NextButton"), "d");
  EXPECT_EQ(Press("PrevButton"), "b");
  EXPECT_EQ(Press("PrevButton"), "a");
}

TEST_F(WizardPanelTest, PageMayRefuseToBeLeft) {
  b_->agrees = false;
  Start();
  Press("NextButton");
  for (const char* button : {"NextButton", "PrevButton", "CancelButton"}) {
    EXPECT_EQ(Press(button), "b") << button;
  }
}

TEST_F(WizardPanelTest, EnterLeadsThroughToFinishWhichDeletesTheWizard) {
  Start();
  for (int page = 0; page < 3; ++page)
    PressKey(KeyCode::kEnter);
  EXPECT_EQ(wizard_->GetCurrentSubPanel(), d_);
  EXPECT_FALSE(Control("NextButton").IsVisible());
  Click(Control("FinishButton"));
  EXPECT_FALSE(wizard_);
}

TEST_F(WizardPanelTest, WithoutCancelOnlyTheCloseCommandEndsItByFinishing) {
  a_->next = nullptr;
  // The test owns the wizard here and still reads it after the finish, so the wizard must not
  // delete itself.
  wizard_->SetAutoDelete(false);
  const std::unique_ptr<WizardPanel> owned(wizard_.Get());
  Start();
  wizard_->SetCancelButtonEnabled(false);
  PressKey(KeyCode::kEscape);
  PressKeys({KeyCode::kLeftAlt, KeyCode::kF4});
  EXPECT_TRUE(wizard_->IsVisible());
  wizard_->Close();
  Settle();
  EXPECT_EQ(a_->events, "next finish ");
  EXPECT_FALSE(wizard_->IsVisible());
}

TEST_F(WizardPanelTest, PagesSizeTheWizardAndMayTakeItsWholeArea) {
  // a asks for a height of 0, so the wizard keeps its 400 by 300 and a is 400 - 10 = 390 wide. b
  // gives both sizes, so the wizard grows to 500 by 400 when b shows.
  a_->ApplySettings(*MakeKeyValues("a", "WizardWide", 500, "WizardTall", 0));
  b_->ApplySettings(*MakeKeyValues("b", "WizardWide", 500, "WizardTall", 400, "visible", 1));
  c_->hidesButtons = true;
  Start();
  EXPECT_FALSE(b_->IsVisible());
  EXPECT_EQ(a_->GetBounds(), (Rect{5, 29, 390, 231}));
  Press("NextButton");
  EXPECT_EQ(wizard_->GetSize(), (Size{500, 400}));
  EXPECT_EQ(Control("PrevButton").GetBounds(), (Rect{206, 364, 82, 24}));
  Press("NextButton");
  // Without buttons the page reaches down to 29 + 366 = 395, five short of the wizard's 400, while
  // a with its buttons stopped at 29 + 231 = 260, forty short of 300.
  EXPECT_EQ(c_->GetBounds(), (Rect{5, 29, 490, 366}));
  EXPECT_FALSE(Control("CancelButton").IsVisible());
  wizard_->ShowButtons(false);
  Settle();
  EXPECT_EQ(c_->GetBounds(), (Rect{0, 0, 500, 400}));
}

TEST_F(WizardPanelTest, StepsWithoutAPageAreSkipped) {
  d_->displays = false;
  // The first page declines to be shown and has no next page, so the wizard is left without a
  // current page. The messages posted to it must not change that.
  wizard_->Run(d_);
  for (const char* message : {"PrevButton", "NextButton", "FinishButton", "ActivateNextSubPanel"}) {
    wizard_->PostMessage(wizard_.Get(), MakeKeyValues(message));
  }
  Settle();
  EXPECT_EQ(wizard_->GetCurrentSubPanel(), nullptr);

  Start();
  Press("NextButton");
  wizard_->ResetHistory();
  // Earlier output is thrown away, so the match below can come only from this Back, which has no
  // history left and stays on b.
  Automation().TakeDebugOutput();
  EXPECT_EQ(Press("PrevButton"), "b");
  EXPECT_THAT(Automation().TakeDebugOutput(), HasSubstr("no previous panel to go back to"));
}

}  // namespace
}  // namespace test
