/*
 * Turns a user's actions into input for the runtime and runs frames until they have taken effect.
 * Larger gestures are built from smaller ones: a double click is a click with a second press, and
 * filling a field is a click, some keys and typing. The mouse position and the held keys live in
 * the runtime, so each action starts from where the last one left them. Time passes only in the
 * waiting functions and ahead of a click or drag.
 */
#include <algorithm>
#include <chrono>
#include <ranges>
#include <thread>

#include "Interfaces/Text.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {

using namespace skarl2;

namespace {

// Input arrives in one frame, the focus moves in the next, and a third shows the effects.
constexpr int kFramesToSettle = 3;
constexpr int kFrameMillis = 25;
constexpr int kLongerThanDoubleClickMillis = 600;

// Only a failing test waits this long.
constexpr auto kGiveUpAfter = std::chrono::seconds(60);
constexpr auto kPauseForOtherThreads = std::chrono::milliseconds(1);

Point Middle(const Panel& panel) {
  return {panel.GetWide() / 2, panel.GetTall() / 2};
}

// The key that types a character, if it has a code.
KeyCode KeyOf(char16_t character) {
  // Counts on the codes of digits and of letters being consecutive: 'c' is kA plus 2. Both cases
  // of a letter share one key, so the case has to travel in the text sent with it.
  const auto after = [](KeyCode first, int steps) {
    return static_cast<KeyCode>(static_cast<int>(first) + steps);
  };
  if (character >= u'0' && character <= u'9') return after(KeyCode::k0, character - u'0');
  if (character >= u'a' && character <= u'z') return after(KeyCode::kA, character - u'a');
  if (character >= u'A' && character <= u'Z') return after(KeyCode::kA, character - u'A');
  if (character == u'\n') return KeyCode::kEnter;
  return character == u' ' ? KeyCode::kSpace : KeyCode::kNone;
}

// What a key types by itself. With Control held it types nothing.
std::u16string TextOf(KeyCode code) {
  if (code == KeyCode::kNone || GetInput()->IsControlDown()) return {};
  const std::u16string_view keys = GetInput()->IsShiftDown()
                                       ? u" 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       : u" 0123456789abcdefghijklmnopqrstuvwxyz";
  // Looks up KeyOf backwards, by finding the character whose key is this code. With Shift held kC
  // gives "C", but digits stay digits. Enter is in neither string and is handled below.
  const auto found = std::ranges::find(keys, code, KeyOf);
  if (found != keys.end()) return {*found};
  return code == KeyCode::kEnter ? u"\r" : u"";
}

}  // namespace

void Settle() {
  for (int frame = 0; frame < kFramesToSettle; ++frame) {
    Automation().WaitForPages();
    GetSkarl()->RunFrame();
  }
}

void Wait(int millis) {
  // Wait(60) advances 25, 25 and 10 milliseconds, one frame each. Zero or less only settles.
  for (; millis > 0; millis -= kFrameMillis) {
    Automation().AdvanceClock(std::min(millis, kFrameMillis));
    GetSkarl()->RunFrame();
  }
  Settle();
}

bool WaitUntil(const std::function<bool()>& condition) {
  // The deadline is in real time, because the toolkit's own clock moves 25 milliseconds a turn
  // however quickly the turns go by. A condition that already holds passes no time.
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPauseForOtherThreads);
    Automation().AdvanceClock(kFrameMillis);
    GetSkarl()->RunFrame();
  }
  Settle();
  return true;
}

void MoveMouse(Panel& panel) {
  MoveMouse(panel, Middle(panel));
}

void MoveMouse(Panel& panel, Point point) {
  Automation().MoveMouse(panel.LocalToScreen(point));
  Settle();
}

void PressMouse(MouseCode code) {
  Automation().PressMouse(code);
  Settle();
}

void ReleaseMouse(MouseCode code) {
  Automation().ReleaseMouse(code);
  Settle();
}

void Click(Panel& panel, MouseCode code) {
  Click(panel, Middle(panel), code);
}

void Click(Panel& panel, Point point, MouseCode code) {
  // Makes any earlier click too old to pair with this one.
  Automation().AdvanceClock(kLongerThanDoubleClickMillis);
  MoveMouse(panel, point);
  PressMouse(code);
  ReleaseMouse(code);
}

void Click(Panel& container, std::string_view controlName) {
  Click(FindControl(container, controlName));
}

void DoubleClick(Panel& panel) {
  DoubleClick(panel, Middle(panel));
}

void DoubleClick(Panel& panel, Point point) {
  // This click starts a new pair, and the clock then stands still, so the second press follows it
  // at no distance in time.
  Click(panel, point);
  PressMouse();
  ReleaseMouse();
}

void Drag(Panel& panel, Point from, Point distance) {
  // Worked out before the press, since dragging can move the panel and its local coordinates with
  // it. For the same reason the second move below uses screen coordinates.
  const Point end = panel.LocalToScreen(from) + distance;
  Automation().AdvanceClock(kLongerThanDoubleClickMillis);
  MoveMouse(panel, from);
  PressMouse();
  Automation().MoveMouse(end);
  Settle();
  ReleaseMouse();
}

void TurnWheel(Panel& panel, int steps) {
  MoveMouse(panel);
  Automation().TurnWheel(steps);
  Settle();
}

void PressKey(KeyCode code) {
  PressKeys({code});
}

void PressKeys(std::initializer_list<KeyCode> codes) {
  for (KeyCode code : codes) {
    // TextOf has to be asked after the earlier keys have settled, as it reads which modifiers are
    // down: Shift then A types "A", Control then C types nothing.
    Automation().PressKey(code, TextOf(code));
    Settle();
  }
  // Going backwards keeps a modifier down until the key it modifies is up.
  for (KeyCode code : codes | std::views::reverse)
    Automation().ReleaseKey(code);
  Settle();
}

void Type(std::string_view text) {
  for (char16_t character : text::ToWide(text)) {
    // The text goes along with the key, so capitals need no Shift and characters without a code
    // still arrive. A line feed is sent as the carriage return that Enter gives.
    Automation().PressKey(KeyOf(character), std::u16string{character == u'\n' ? u'\r' : character});
    Automation().ReleaseKey(KeyOf(character));
    GetSkarl()->RunFrame();
  }
  Settle();
}

void Fill(Panel& container, std::string_view controlName, std::string_view text) {
  Click(container, controlName);
  PressKey(KeyCode::kEnd);
  // Selects from the end back to the start, so that one Backspace removes it all.
  PressKeys({KeyCode::kLeftShift, KeyCode::kHome});
  PressKey(KeyCode::kBackspace);
  Type(text);
}

HeldKey::HeldKey(KeyCode code) : code_(code) {
  // The empty text keeps the held key from typing. The key comes up when the object's scope ends,
  // even if the test leaves it early.
  Automation().PressKey(code_, {});
  Settle();
}

HeldKey::~HeldKey() {
  Automation().ReleaseKey(code_);
  Settle();
}

}  // namespace test
