/*
 * Shows toolkit controls in real windows on a virtual X desktop and works them with xdotool, as a
 * user's mouse and keyboard would. The fixture starts the desktop, then the toolkit, then a dialog
 * with four controls, and SetUp holds each test back until the dialog can be seen. Input and
 * painting pass through other processes and take an unknown time, so results are awaited with
 * Eventually, which keeps the client's frames running. IsOnScreen compares the server's pixels
 * with those the runtime painted.
 */
#include <csignal>
#include <cstdlib>

#include "Interfaces/filesystem/IFileSystem.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/Frame.h"
#include "skarl2/controls/windows/MessageBox.h"
#include "tests/support/desktop/VirtualDesktop.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using desktop::Xdotool;

// Spent in full only when a check fails, since Eventually returns as soon as its condition holds.
constexpr double kPatienceSeconds = 30;

// Runs a frame before each look, so the condition is tested at least once and sees messages that
// have just arrived.
bool Eventually(const std::function<bool()>& condition) {
  const double start = GetSystem()->GetCurrentTime();
  do {
    GetSkarl()->RunFrame();
    if (condition()) return true;
  } while (GetSystem()->GetCurrentTime() - start < kPatienceSeconds);
  return false;
}

// Whether the screen shows a row of the panel as the runtime has painted it.
bool IsOnScreen(Panel& panel) {
  // Takes the middle row, at most 40 pixels from the left: row 12 for a control 24 tall. One
  // differing pixel is enough for false.
  const int y = panel.GetTall() / 2;
  for (int x = 0; x < std::min(panel.GetWide(), 40); ++x) {
    if (desktop::ScreenPixel(panel.LocalToScreen({x, y})) !=
        Automation().GetPixel(panel.GetRuntimePanel(), {x, y}))
      return false;
  }
  return true;
}

// The search fails when it finds no window, and a minimised one doesn't count as visible.
bool IsMapped(const std::string& title) {
  return Xdotool({"search", "--onlyvisible", "--name", title});
}

void PointAt(Point point) {
  Xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y)});
}

void ClickOn(Panel& panel) {
  PointAt(panel.LocalToScreen({panel.GetWide() / 2, panel.GetTall() / 2}));
  Xdotool({"click", "1"});
}

// A dialog in a real window, on the real clock, that xdotool works.
class DesktopTest : public testing::Test {
 protected:
  DesktopTest() {
    // Comes first because it sets DISPLAY, which the xcb platform chosen below needs in order to
    // connect.
    desktop::Start();
    const std::array factories = {RuntimeFactory(), FileSystemFactory()};
    setenv("QT_QPA_PLATFORM", "xcb", /*overwrite=*/1);
    InitToolkitInterfaces("PLATFORM", factories);
    // The root panel keeps the messages sent to it, which the tray test takes out by name.
    root_ = new MessageLog;
    GetSurface()->SetEmbeddedPanel(root_->GetRuntimePanel());
    GetSchemeManager()->LoadSchemeFromFile("Resource/PellinScheme.res", "Platform");
    GetLocalize()->AddFile(*GetFileSystem(), "Resource/skarl_%language%.txt");
    GetSkarl()->Start();

    frame_ = new Frame(nullptr, "dialog");
    frame_->SetTitle("Dialog", true);
    frame_->SetBounds(200, 150, 320, 180);
    entry_ = Place(new TextEntry(frame_, "entry"), 0);
    // The test that pastes Cyrillic text depends on this.
    entry_->SetAllowNonAsciiCharacters(true);
    check_ = Place(new CheckButton(frame_, "check", "Remember my choice"), 1);
    Place(new RadioButton(frame_, "radio", "Every evening"), 2)->SetSelected(true);
    combo_ = Place(new ComboBox(frame_, "combo", 5, false), 3);
    for (const char* item : {"Amber", "Birch", "Cedar", "Dune"})
      combo_->AddItem(item);
    frame_->Activate();
  }
  ~DesktopTest() override { GetSkarl()->Shutdown(); }

  void SetUp() override {
    // A fatal failure here keeps the test's body from running, so no clicks are sent to a window
    // that never appeared.
    ASSERT_TRUE(Eventually([&] { return IsOnScreen(*check_); }));
  }

  template <typename Control>
  static Control* Place(Control* control, int row) {
    // Rows are 32 apart: row 3 starts at 44 + 96 = 140 and ends at 164, still within the frame's
    // height of 180.
    control->SetBounds(16, 44 + row * 32, 288, 24);
    return control;
  }

  MessageLog* root_ = nullptr;
  Frame* frame_ = nullptr;
  TextEntry* entry_ = nullptr;
  CheckButton* check_ = nullptr;
  ComboBox* combo_ = nullptr;
};

TEST_F(DesktopTest, AWindowShowsItsTextAndTakesClicksAndKeys) {
  ClickOn(*check_);
  // Waits for the screen as well as the state, so the tick must really have been painted.
  ASSERT_TRUE(Eventually([&] { return check_->IsSelected() && IsOnScreen(*check_); }));
  ClickOn(*entry_);
  Xdotool({"type", "Hello, Tovek!"});
  ASSERT_TRUE(Eventually([&] { return entry_->GetText() == "Hello, Tovek!"; }));

  GetSystem()->SetClipboardWideText(u"Привет");
  // Shift+Home selects back to the start of the line, so the paste replaces the typed text and
  // isn't added to it.
  Xdotool({"key", "shift+Home", "ctrl+v"});
  EXPECT_TRUE(Eventually([&] { return entry_->GetText() == "Привет"; })) << entry_->GetText();
  SaveScreenshot(*frame_, "desktop-dialog");
}

TEST_F(DesktopTest, AListOpensBeyondTheWindowAndTakesKeysAndClicks) {
  Menu& list = *combo_->GetMenu();
  const auto opens = [&] {
    ClickOn(*combo_);
    return Eventually([&] { return list.IsVisible() && IsOnScreen(list); });
  };
  ASSERT_TRUE(opens());
  // The list reaches below the frame, so it can't have been drawn inside the frame's window.
  EXPECT_GT(list.GetBounds().Bottom(), frame_->GetBounds().Bottom());
  // Nothing is chosen yet, so the first Down goes to Amber and the second to Birch.
  Xdotool({"key", "Down", "Down", "Return"});
  ASSERT_TRUE(Eventually([&] { return combo_->GetText() == "Birch"; })) << combo_->GetText();

  ASSERT_TRUE(opens());
  // A point 12 above the list's lower edge falls on its last item, Dune.
  PointAt(list.LocalToScreen({20, list.GetTall() - 12}));
  Xdotool({"click", "1"});
  EXPECT_TRUE(Eventually([&] { return combo_->GetText() == "Dune" && !list.IsVisible(); }));
}

TEST_F(DesktopTest, AWindowMovesMinimisesAndCloses) {
  PointAt(frame_->LocalToScreen({150, 14}));
  // One xdotool run presses, moves and releases in a fixed order. The frame starts at 200, 150, so
  // the drag by 90, 60 must end at 290, 210.
  Xdotool({"mousedown", "1", "mousemove_relative", "90", "60", "mouseup", "1"});
  ASSERT_TRUE(Eventually([&] { return frame_->GetPos() == Point{290, 210}; }));
  ASSERT_TRUE(Eventually([&] { return IsOnScreen(*check_); }));

  // A minimised window can come back through the window manager or through the toolkit. The search
  // leaves out --onlyvisible, which would miss a window that isn't mapped.
  const std::function<void()> waysBack[] = {
      [] {
        Xdotool({"search", "--name", "Dialog", "windowactivate"});
      },
      [&] { frame_->Activate(); }};
  for (const auto& restore : waysBack) {
    frame_->PostMessage(frame_, MakeKeyValues("Minimize"));
    ASSERT_TRUE(Eventually([] { return !IsMapped("Dialog"); }));
    restore();
    ASSERT_TRUE(Eventually([&] { return IsMapped("Dialog") && IsOnScreen(*check_); }));
    // Keys go to the window that has the focus, so it must be back before alt+F4 is sent.
    ASSERT_TRUE(Eventually([&] { return GetInput()->GetFocus() != kNoPanel; }));
  }
  Xdotool({"key", "alt+F4"});
  EXPECT_TRUE(Eventually([&] { return !frame_->IsVisible(); }));
}

TEST_F(DesktopTest, TheKeyboardGoesToAModalBoxAndComesBack) {
  entry_->RequestFocus();
  auto* box = new MessageBox("Note", "Something has happened.", frame_);
  box->DoModal(frame_);
  ASSERT_TRUE(Eventually([&] { return IsOnScreen(*box); }));
  // This click must not take the keyboard from the modal box, or the Return that follows wouldn't
  // close it.
  ClickOn(*entry_);
  Xdotool({"key", "Return"});
  ASSERT_TRUE(Eventually([&] { return !ShownWindow<MessageBox>() && IsOnScreen(*check_); }));
  // The entry isn't clicked again, so the text can reach it only if the box gave the focus back.
  Xdotool({"type", "back"});
  EXPECT_TRUE(Eventually([&] { return entry_->GetText() == "back"; }));
}

TEST_F(DesktopTest, WithoutATrayTheClientStaysReachable) {
  const RuntimePanel root = root_->GetRuntimePanel();
  GetSurface()->SetNotifyIcon(root, GetSchemeManager()->GetIconImage("icon"), root, "Tray");
  ASSERT_TRUE(Eventually([] { return IsMapped("Tray"); }));
  // The window found is used as %1, and the right button is clicked at 24, 24 inside it.
  Xdotool({"search", "--name", "Tray", "mousemove", "--window", "%1", "24", "24", "click", "3"});
  std::vector<std::string> events;
  // Keeps what Take returned, so that the check below looks at the very messages that ended the
  // wait.
  ASSERT_TRUE(Eventually([&] { return !(events = root_->Take("NotifyIconMsg")).empty(); }));
  EXPECT_THAT(events, testing::ElementsAre("NotifyIconMsg msg=CONTEXTMENU"));

  auto* menu = new Menu(root_, "menu");
  menu->AddMenuItem("Exit", "Exit", root_);
  menu->SetPos(600, 500);
  menu->SetVisible(true);
  GetSurface()->SetForegroundWindow(menu->GetRuntimePanel());
  GetSurface()->SetAsTopMost(menu->GetRuntimePanel(), true);
  ASSERT_TRUE(Eventually([&] { return IsOnScreen(*menu); }));
  // A point well away from the menu at 600, 500, since a click outside has to close it.
  PointAt({20, 20});
  // The click is part of the condition and is repeated with each frame until the menu has gone.
  EXPECT_TRUE(Eventually([&] { return Xdotool({"click", "1"}) && !menu->IsVisible(); }));

  // The signal is raised in this very process, so the toolkit must turn it into a message, or the
  // test itself would end.
  std::raise(SIGTERM);
  EXPECT_TRUE(Eventually([&] { return !root_->Take("WindowsEndSession").empty(); }));
}

}  // namespace
}  // namespace test
