#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"
#include "Interfaces/runtime/ISystem.h"
#include "Interfaces/runtime/InputCodes.h"

namespace skarl2 {

// Stands in for the user and the desktop, for tests and benchmarks. What it sets up may be set
// before `ISkarl::Init`, and lasts until `ISkarl::Shutdown`.
class IAutomation : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_Automation002";

  // Every character of the fixed-width font, in whichever font of a scheme.
  static constexpr Size kFixedCharacterSize = {8, 16};

  // From now on frames never sleep, and time moves only by `AdvanceClock` and by `millisPerFrame`
  // at the start of each frame.
  virtual void UseManualClock(int millisPerFrame) = 0;
  virtual void AdvanceClock(int millis) = 0;
  // Time runs on by itself from where it stands, and frames sleep again.
  virtual void UseRealClock() = 0;
  virtual void SetDate(Date date) = 0;
  virtual void UseFixedWidthFont(bool fixed) = 0;
  virtual void SetScreen(Size size, Rect workspace) = 0;
  virtual void SetProportionalBase(Size size) = 0;
  // Lets the pages that are being laid out, away from the frames, finish; the next frame shows
  // them.
  virtual void WaitForPages() = 0;
  // The next page to be laid out stays at work until released, as a page that takes long would;
  // `WaitForPages` does not wait for it.
  virtual void HoldNextPage() = 0;
  virtual void ReleaseHeldPage() = 0;

  // Input that the next frame takes as the desktop's, in screen coordinates. A press soon after
  // another at the same place is a double press.
  virtual void MoveMouse(Point point) = 0;
  virtual void PressMouse(MouseCode code) = 0;
  virtual void ReleaseMouse(MouseCode code) = 0;
  virtual void TurnWheel(int steps) = 0;
  // `text` is what the key types; the code is none for a key that has no code.
  virtual void PressKey(KeyCode code, std::u16string_view text) = 0;
  virtual void ReleaseKey(KeyCode code) = 0;
  // The tray icon's "msg", such as "CONTEXTMENU".
  virtual void ClickTrayIcon(std::string_view event) = 0;

  // The popups whose windows show, from back to front.
  virtual std::vector<RuntimePanel> GetShownWindows() const = 0;
  virtual std::u16string GetWindowTitle(RuntimePanel popup) const = 0;
  virtual bool IsWindowFlashing(RuntimePanel popup) const = 0;
  // Empty while there is no tray icon.
  virtual std::optional<std::string> GetTrayTooltip() const = 0;
  virtual CursorCode GetCursor() const = 0;
  // How many times any window has been painted.
  virtual int GetPaintCount() const = 0;

  // These paint the panel's window afresh. The text is what the panel and its descendants draw, in
  // drawing order, with a line feed wherever it does not go on from the character before.
  virtual std::u16string GetDrawnText(RuntimePanel panel) = 0;
  virtual Color GetPixel(RuntimePanel panel, Point localPoint) = 0;
  // The panel's area of the screen, and the popups below it in the tree.
  virtual bool SavePng(RuntimePanel panel, std::string_view file) = 0;

  // What has happened since the last call.
  virtual std::string TakeDebugOutput() = 0;
  virtual std::vector<std::string> TakePlayedSounds() = 0;
  // The panels that frames have painted, in order, a panel again for each part of its window that
  // it was painted for. Checks and pictures for automation are left out.
  virtual std::vector<RuntimePanel> TakePaintedPanels() = 0;
  // The scheme entries, images and tokens that were asked for and not found.
  virtual std::vector<std::string> TakeMissingResources() = 0;
};

}  // namespace skarl2
