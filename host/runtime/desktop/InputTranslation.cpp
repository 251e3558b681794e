/*
 * Turns Qt's key events, mouse buttons and cursor codes into the other side's values, keeping no
 * state. A key is tried first by its native keysym, then against runs of consecutive keys, then in
 * a table of single ones. The keysym must come first, since the later steps see only Qt's shared
 * name for a pair.
 */
#include "host/runtime/desktop/InputTranslation.h"

#include <QKeyEvent>

namespace skarl2::runtime {

namespace {

// Qt has one name for both keys of a pair; the X keysym tells them apart.
constexpr quint32 kRightShiftKeysym = 0xffe2;
constexpr quint32 kRightControlKeysym = 0xffe4;
constexpr quint32 kRightAltKeysym = 0xffea;

// Keys that follow each other in both numberings.
struct KeyRange {
  Qt::Key first;
  Qt::Key last;
  KeyCode firstCode;
};

constexpr KeyRange kKeyRanges[] = {
    {Qt::Key_0, Qt::Key_9, KeyCode::k0},
    {Qt::Key_A, Qt::Key_Z, KeyCode::kA},
    {Qt::Key_F1, Qt::Key_F12, KeyCode::kF1},
};

// Shift, Alt and Control can stand for the left keys here because ToKeyCode has already returned
// for the right ones. Qt reports Shift+Tab as Key_Backtab, so both names give kTab.
constexpr std::pair<Qt::Key, KeyCode> kSingleKeys[] = {
    {Qt::Key_Return, KeyCode::kEnter},
    {Qt::Key_Enter, KeyCode::kEnter},
    {Qt::Key_Space, KeyCode::kSpace},
    {Qt::Key_Backspace, KeyCode::kBackspace},
    {Qt::Key_Tab, KeyCode::kTab},
    {Qt::Key_Backtab, KeyCode::kTab},
    {Qt::Key_Escape, KeyCode::kEscape},
    {Qt::Key_Insert, KeyCode::kInsert},
    {Qt::Key_Delete, KeyCode::kDelete},
    {Qt::Key_Home, KeyCode::kHome},
    {Qt::Key_End, KeyCode::kEnd},
    {Qt::Key_PageUp, KeyCode::kPageUp},
    {Qt::Key_PageDown, KeyCode::kPageDown},
    {Qt::Key_Shift, KeyCode::kLeftShift},
    {Qt::Key_Alt, KeyCode::kLeftAlt},
    {Qt::Key_Control, KeyCode::kLeftControl},
    {Qt::Key_Up, KeyCode::kUp},
    {Qt::Key_Left, KeyCode::kLeft},
    {Qt::Key_Down, KeyCode::kDown},
    {Qt::Key_Right, KeyCode::kRight},
};

}  // namespace

KeyCode ToKeyCode(const QKeyEvent& event) {
  if (event.nativeVirtualKey() == kRightShiftKeysym) return KeyCode::kRightShift;
  if (event.nativeVirtualKey() == kRightControlKeysym) return KeyCode::kRightControl;
  if (event.nativeVirtualKey() == kRightAltKeysym) return KeyCode::kRightAlt;
  for (const KeyRange& range : kKeyRanges) {
    // The distance from the start of the range carries over: Key_C is 2 past Key_A, so it gives
    // the code 2 past kA. This holds only while both enumerations stay consecutive over the range.
    if (event.key() >= range.first && event.key() <= range.last)
      return static_cast<KeyCode>(static_cast<int>(range.firstCode) + event.key() - range.first);
  }
  for (const auto& [key, code] : kSingleKeys) {
    if (event.key() == key) return code;
  }
  return KeyCode::kNone;
}

// Buttons beyond these three give no value, so the caller has to check before using the result.
std::optional<MouseCode> ToMouseCode(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseCode::kLeft;
  if (button == Qt::RightButton) return MouseCode::kRight;
  if (button == Qt::MiddleButton) return MouseCode::kMiddle;
  return std::nullopt;
}

Qt::CursorShape ToCursorShape(CursorCode cursor) {
  switch (cursor) {
    case CursorCode::kText:
      return Qt::IBeamCursor;
    case CursorCode::kBusy:
      return Qt::WaitCursor;
    case CursorCode::kResizeFalling:
      return Qt::SizeFDiagCursor;
    case CursorCode::kResizeRising:
      return Qt::SizeBDiagCursor;
    case CursorCode::kResizeHorizontal:
      return Qt::SizeHorCursor;
    case CursorCode::kResizeVertical:
      return Qt::SizeVerCursor;
    case CursorCode::kMove:
      return Qt::SizeAllCursor;
    case CursorCode::kHand:
      return Qt::PointingHandCursor;
    // Any code not listed above shows the plain arrow.
    default:
      return Qt::ArrowCursor;
  }
}

}  // namespace skarl2::runtime
