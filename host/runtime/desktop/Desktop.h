#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QImage>

#include "Interfaces/runtime/Geometry.h"
#include "host/os/desktop/MessageWindow.h"
#include "host/runtime/core/Clock.h"

class QSocketNotifier;

namespace skarl2::runtime {

class Clock;
class DesktopSurroundings;
class InputQueue;
class Messenger;

// The connection to the desktop: its events, its screen and its clipboard. On Qt's offscreen
// platform it is headless: windows are only painted, and all input comes from automation.
class Desktop {
 public:
  Desktop(const Clock& clock, InputQueue& input, Messenger& messenger,
          const DesktopSurroundings& surroundings);
  ~Desktop();

  // Starts Qt, once for the process.
  void Connect();
  bool IsHeadless() const;
  // Waits for an event for at most that long, and queues what has come for the frame.
  void TakeEvents(Millis wait);

  // A window is about to take the keyboard, so a loss that is not yet reported no longer counts.
  void ExpectKeyboard() { hasKeyboard_ = false; }

  Size GetScreenSize() const;
  Rect GetWorkspace() const;
  void OverrideScreen(Size size, Rect workspace) { screen_ = {size, workspace}; }
  double GetPixelRatio() const;
  std::optional<Point> QueryCursorPos() const;

  void SetClipboard(std::u16string_view text);
  std::u16string GetClipboard() const;
  // The icon of every window.
  void SetApplicationIcon(const QImage& icon);

 private:
  struct Screen {
    Size size;
    Rect workspace;
  };

  void WatchKeyboardFocus();
  // Lets a message for any of our message windows end a sleep, as an event does.
  void WatchWindowMessages();
  void TellRoot(std::string_view message);

  const Clock& clock_;
  InputQueue& input_;
  Messenger& messenger_;
  const DesktopSurroundings& surroundings_;
  std::optional<os::MessageWindow> broadcasts_;
  std::map<int, std::unique_ptr<QSocketNotifier>> messageWatches_;  // By descriptor.
  std::optional<Screen> screen_;
  std::u16string headlessClipboard_;
  bool hasKeyboard_ = false;
  std::optional<Millis> keyboardLostAt_;
};

}  // namespace skarl2::runtime
