#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/runtime/IAutomation.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "tests/support/PrivateHome.h"

namespace skarl2 {

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Size& size, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

}  // namespace skarl2

namespace test {

// The staged runtime and filesystem, loaded offscreen on first use.
InterfaceFactory RuntimeFactory();
InterfaceFactory FileSystemFactory();
skarl2::IAutomation& Automation();

// Acting as a user does. Every action runs frames until its effects have arrived.

// Runs the few frames that deliver what is pending, pages being laid out included. The clock
// stands still.
void Settle();
// Lets time pass, frame by frame.
void Wait(int millis);
// Lets time pass until the condition holds; false if it never does.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

// A point is local to the panel, and is by default its middle.
void MoveMouse(skarl2::Panel& panel);
void MoveMouse(skarl2::Panel& panel, skarl2::Point point);
void PressMouse(skarl2::MouseCode code = skarl2::MouseCode::kLeft);
void ReleaseMouse(skarl2::MouseCode code = skarl2::MouseCode::kLeft);
// A click is never taken for the second half of a double click.
void Click(skarl2::Panel& panel, skarl2::MouseCode code = skarl2::MouseCode::kLeft);
void Click(skarl2::Panel& panel, skarl2::Point point,
           skarl2::MouseCode code = skarl2::MouseCode::kLeft);
void Click(skarl2::Panel& container, std::string_view controlName);
void DoubleClick(skarl2::Panel& panel);
void DoubleClick(skarl2::Panel& panel, skarl2::Point point);
void Drag(skarl2::Panel& panel, skarl2::Point from, skarl2::Point distance);
void TurnWheel(skarl2::Panel& panel, int steps);

void PressKey(skarl2::KeyCode code);
// Holds the keys down in order and releases them: PressKeys({kLeftControl, kC}).
void PressKeys(std::initializer_list<skarl2::KeyCode> codes);
void Type(std::string_view text);
// Replaces the text of a field by typing.
void Fill(skarl2::Panel& container, std::string_view controlName, std::string_view text);

// Holds a key down for the life of this object.
class HeldKey {
 public:
  explicit HeldKey(skarl2::KeyCode code);
  ~HeldKey();

 private:
  skarl2::KeyCode code_;
};

// Looking.

// The descendant of that name, preferring one that shows. Throws when there is none.
skarl2::Panel& FindControl(skarl2::Panel& container, std::string_view name);
template <typename PanelType>
PanelType& Find(skarl2::Panel& container, std::string_view name) {
  return dynamic_cast<PanelType&>(FindControl(container, name));
}

// This module's windows that show, from back to front, and the frontmost of a class or null.
std::vector<skarl2::Panel*> ShownWindows();
template <typename PanelType>
PanelType* ShownWindow() {
  PanelType* frontmost = nullptr;
  for (skarl2::Panel* window : ShownWindows()) {
    if (auto* match = dynamic_cast<PanelType*>(window)) frontmost = match;
  }
  return frontmost;
}

// Whether the panel and all its ancestors are visible.
bool IsShown(const skarl2::Panel& panel);
// What the panel and its descendants draw, with a line feed between separate pieces.
std::string ShownText(skarl2::Panel& panel);
// Writes "<name>.png" into the folder that TOVEK_SCREENSHOTS names, if it names one.
void SaveScreenshot(skarl2::Panel& panel, std::string_view name);

// Keeps the messages that it gets, to be used as an action-signal target.
class MessageLog : public skarl2::Panel {
 public:
  // The messages since the last call, each as "Name key=value", without their pointers.
  std::vector<std::string> Take();
  // The same, of those with one name.
  std::vector<std::string> Take(std::string_view name);

  // skarl2::Panel:
  void OnMessage(skarl2::KeyValues& message, skarl2::RuntimePanel sender) override;

 private:
  std::vector<skarl2::KeyValuesPtr> messages_;
};

// Runs the toolkit on the real runtime with the client's scheme and texts, on a screen of 1024 by
// 768, with a manual clock and the fixed-width font. Panels left at the end are deleted.
class ToolkitTest : public testing::Test {
 protected:
  enum class Fonts { kFixedWidth, kReal };

  explicit ToolkitTest(Fonts fonts = Fonts::kFixedWidth);
  ~ToolkitTest() override;

  skarl2::Panel& Root() { return *root_; }
  // An active plain window of 400 by 300 at 100, 100 for the controls under test.
  skarl2::EditablePanel& Window();
  // A log that has become an action-signal target of the panel.
  MessageLog& Listen(skarl2::Panel& panel);

  // Makes a control in the window and lays it out: Add<Label>({0, 0, 80, 24}, "name", "Text").
  template <typename PanelType, typename... Arguments>
  PanelType& Add(skarl2::Rect bounds, Arguments&&... arguments) {
    auto* panel = new PanelType(&Window(), std::forward<Arguments>(arguments)...);
    panel->SetBounds(bounds);
    Settle();
    return *panel;
  }

 private:
  skarl2::Panel* root_ = nullptr;
  skarl2::EditablePanel* window_ = nullptr;
};

}  // namespace test
