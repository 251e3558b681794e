/*
 * Declares the runtime's own implementation of the automation interface, a thin layer that holds
 * no state but a reference to the runtime it drives. Calls that change something pass straight to
 * the part concerned, and those that ask read from it. The overrides thus live as long as the
 * runtime, and a fresh runtime starts without them.
 */
#pragma once

#include "Interfaces/runtime/IAutomation.h"

namespace skarl2::runtime {

// Declared only, as Runtime holds an Automation by value and its header includes this one.
struct Runtime;

// Stands in for the user and the desktop. The journal is kept from the first manual clock on.
class Automation final : public IAutomation {
 public:
  explicit Automation(Runtime& runtime) : runtime_(runtime) {}

  // IAutomation:
  void UseManualClock(int millisPerFrame) override;
  void UseRealClock() override;
  void AdvanceClock(int millis) override;
  void SetDate(Date date) override;
  void UseFixedWidthFont(bool fixed) override;
  void SetScreen(Size size, Rect workspace) override;
  void SetProportionalBase(Size size) override;
  void WaitForPages() override;
  void HoldNextPage() override;
  void ReleaseHeldPage() override;
  // Input is queued in the order of the calls, so a click takes a move, a press and a release.
  void MoveMouse(Point point) override;
  void PressMouse(MouseCode code) override;
  void ReleaseMouse(MouseCode code) override;
  void TurnWheel(int steps) override;
  void PressKey(KeyCode code, std::u16string_view text) override;
  void ReleaseKey(KeyCode code) override;
  void ClickTrayIcon(std::string_view event) override;
  std::vector<RuntimePanel> GetShownWindows() const override;
  std::u16string GetWindowTitle(RuntimePanel popup) const override;
  bool IsWindowFlashing(RuntimePanel popup) const override;
  std::optional<std::string> GetTrayTooltip() const override;
  CursorCode GetCursor() const override;
  int GetPaintCount() const override;
  std::u16string GetDrawnText(RuntimePanel panel) override;
  // Not const, like `SavePng`, since both paint windows to get their picture.
  Color GetPixel(RuntimePanel panel, Point localPoint) override;
  bool SavePng(RuntimePanel panel, std::string_view file) override;
  // Taking removes: a second call in a row finds nothing new.
  std::string TakeDebugOutput() override;
  std::vector<std::string> TakePlayedSounds() override;
  std::vector<RuntimePanel> TakePaintedPanels() override;
  std::vector<std::string> TakeMissingResources() override;

 private:
  // Not owned. The runtime holds this object as its last member, so the parts it refers to are
  // built before it and destroyed after it.
  Runtime& runtime_;
};

}  // namespace skarl2::runtime
