#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"
#include "Interfaces/runtime/InputCodes.h"

// What the desktop, or automation in its place, reports to the next frame.
namespace skarl2::runtime {

struct MouseMove {
  Point position;
  RuntimePanel window = kNoPanel;  // The window under the mouse, where the desktop knows it.
};

struct MouseLeave {};

struct MousePress {
  MouseCode code;
  // By the desktop's clock, so that a slow frame does not split a double click.
  std::optional<std::chrono::milliseconds> time;
};

struct MouseRelease {
  MouseCode code;
};

struct WheelTurn {
  int steps = 0;
};

struct KeyPress {
  KeyCode code;
  std::u16string text;
  bool repeated = false;
};

struct KeyRelease {
  KeyCode code;
};

// The modifiers that are down. They may have changed while another program had the keyboard.
struct ModifierState {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// The desktop has given the keyboard to one of our windows, or (none) to another program.
struct WindowFocus {
  RuntimePanel window = kNoPanel;
};

// Queued like the rest, or an earlier change of focus would close the menu that it opens.
struct TrayClick {
  RuntimePanel receiver;
  std::string name;
};

using InputEvent = std::variant<MouseMove, MouseLeave, MousePress, MouseRelease, WheelTurn,
                                KeyPress, KeyRelease, ModifierState, WindowFocus, TrayClick>;

}  // namespace skarl2::runtime
