#pragma once

namespace skarl2 {

// A key of the keyboard. Other keys only type characters.
// clang-format off
enum class KeyCode {
  kNone = 0,
  k0 = 1, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  kA = 11, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW,
  kX, kY, kZ,
  kEnter = 64, kSpace, kBackspace, kTab, kEscape = 70, kInsert = 72, kDelete, kHome, kEnd,
  kPageUp, kPageDown,
  kLeftShift = 79, kRightShift, kLeftAlt, kRightAlt, kLeftControl, kRightControl,
  kUp = 88, kLeft, kDown, kRight,
  kF1 = 92, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};
// clang-format on

enum class MouseCode { kLeft = 0, kRight = 1, kMiddle = 2 };

enum class CursorCode {
  kNone = 0,  // A panel without a cursor also ignores the mouse.
  kArrow = 2,
  kText = 3,
  kBusy = 4,
  kResizeFalling = 8,  // From top left to bottom right.
  kResizeRising = 9,   // From bottom left to top right.
  kResizeHorizontal = 10,
  kResizeVertical = 11,
  kMove = 12,
  kHand = 14,
  kBrowser = 15,  // Left to a browser that draws itself.
};

}  // namespace skarl2
