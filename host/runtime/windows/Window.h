#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Interfaces/runtime/ISurface.h"
#include "host/runtime/windows/WindowPicture.h"

namespace skarl2::runtime {

class DesktopWindow;

// What the runtime keeps for a popup panel.
struct Window {
  Window(RuntimePanel popup, PopupStyle popupStyle);
  ~Window();

  // A menu or a tooltip: without a title or a place in the taskbar it is nothing that the desktop
  // should manage, and it gets its keys through the window that it was opened from.
  bool IsTransient() const { return style.passive || (!style.showInTaskbar && !title); }

  RuntimePanel panel;
  PopupStyle style;
  std::optional<std::u16string> title;
  bool topMost = false;
  bool flashing = false;
  bool withheld = false;  // Kept off the screen although its panel is visible.
  // Requests that wait for the desktop window.
  bool wantsRaise = false;
  bool wantsForeground = false;
  WindowPicture picture;
  std::unique_ptr<DesktopWindow> desktopWindow;  // Only while it shows on a real desktop.
};

}  // namespace skarl2::runtime
