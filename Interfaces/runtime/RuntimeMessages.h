#pragma once

#include <string_view>

// The messages that the runtime sends to panels, and the keys of their arguments. The runtime
// that sends them and the panels whose maps take them both use these names.

namespace skarl2::msg {
inline constexpr std::string_view kCloseFrameButtonPressed = "CloseFrameButtonPressed";
inline constexpr std::string_view kCursorEntered = "CursorEntered";
inline constexpr std::string_view kCursorExited = "CursorExited";
inline constexpr std::string_view kCursorMoved = "CursorMoved";
inline constexpr std::string_view kExit = "Exit";
inline constexpr std::string_view kKeyCodePressed = "KeyCodePressed";
inline constexpr std::string_view kKeyCodeReleased = "KeyCodeReleased";
inline constexpr std::string_view kKeyCodeTyped = "KeyCodeTyped";
inline constexpr std::string_view kKeyFocusTicked = "KeyFocusTicked";
inline constexpr std::string_view kKeyTyped = "KeyTyped";
inline constexpr std::string_view kKillFocus = "KillFocus";
inline constexpr std::string_view kMouseCaptureLost = "MouseCaptureLost";
inline constexpr std::string_view kMouseDoublePressed = "MouseDoublePressed";
inline constexpr std::string_view kMouseFocusTicked = "MouseFocusTicked";
inline constexpr std::string_view kMousePressed = "MousePressed";
inline constexpr std::string_view kMouseReleased = "MouseReleased";
inline constexpr std::string_view kMouseWheeled = "MouseWheeled";
inline constexpr std::string_view kNotifyIconMsg = "NotifyIconMsg";
inline constexpr std::string_view kQuit = "Quit";
inline constexpr std::string_view kSetFocus = "SetFocus";
inline constexpr std::string_view kTaskbarRestart = "TaskbarRestart";
inline constexpr std::string_view kTick = "Tick";
inline constexpr std::string_view kWindowsEndSession = "WindowsEndSession";
}  // namespace skarl2::msg

namespace skarl2::key {
inline constexpr std::string_view kCode = "code";
inline constexpr std::string_view kDelta = "delta";
inline constexpr std::string_view kMsg = "msg";
inline constexpr std::string_view kUnichar = "unichar";
inline constexpr std::string_view kXpos = "xpos";
inline constexpr std::string_view kYpos = "ypos";
}  // namespace skarl2::key

// What happened to the tray icon, in the key "msg" of "NotifyIconMsg".
namespace skarl2::tray_event {
inline constexpr std::string_view kLeftClick = "WM_LBUTTONDOWN";
inline constexpr std::string_view kDoubleClick = "LBUTTONDBLCLK";
inline constexpr std::string_view kContextMenu = "CONTEXTMENU";
}  // namespace skarl2::tray_event
