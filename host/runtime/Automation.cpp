/*
 * Lets a caller play the user and the desktop, and look at what the runtime did in answer. Clock,
 * date, screen and font are overridden in the parts that own them, and mouse and keyboard events
 * go into the same input queue that the desktop's events use. Pictures are made by painting the
 * windows anew and laying them over each other. What the journal has gathered is handed over once
 * and then forgotten.
 */
#include "host/runtime/Automation.h"

#include <utility>

#include <QPainter>

#include "host/runtime/Runtime.h"
#include "host/runtime/browser/Layout.h"
#include "host/runtime/desktop/TrayIcon.h"
#include "host/runtime/drawing/Conversions.h"

namespace skarl2::runtime {

namespace {

// Paints the windows afresh, and answers what they put on an area of the screen.
QImage Photograph(Runtime& runtime, const std::vector<RuntimePanel>& popups, const QRect& area) {
  const double ratio = runtime.desktop.GetPixelRatio();
  // The picture is counted in device pixels but drawn on in screen units: an area of 100 by 50 at
  // a ratio of 2 makes a picture of 200 by 100. An empty area makes a null picture, which no
  // painter can draw on.
  QImage picture(area.size() * ratio, QImage::Format_ARGB32);
  if (picture.isNull()) return picture;
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  // Later windows cover earlier ones, so the caller's order is the stacking order. Where no window
  // draws, the picture stays transparent.
  for (RuntimePanel popup : popups) {
    runtime.painter.Paint(popup);
    const Point position = runtime.tree.GetPos(popup);
    if (const Window* window = runtime.windows.Find(popup))
      painter.drawImage(position.x - area.x(), position.y - area.y(), window->picture.GetPixels());
  }
  // The painter must let go of the picture before it is handed out.
  painter.end();
  return picture;
}

}  // namespace

void Automation::UseManualClock(int millisPerFrame) {
  runtime_.clock.UseManual(Millis(millisPerFrame));
  runtime_.journal.listening = true;
}

// The journal goes on listening; going back to the real clock does not empty it either.
void Automation::UseRealClock() {
  runtime_.clock.UseReal();
}

// Layouts are asked for through the class itself and not through `runtime_`, so this and the two
// methods below are not tied to one browser.
void Automation::WaitForPages() {
  Layout::WaitForAll();
}

void Automation::HoldNextPage() {
  Layout::HoldNext(true);
}

void Automation::ReleaseHeldPage() {
  Layout::HoldNext(false);
}

void Automation::AdvanceClock(int millis) {
  runtime_.clock.Advance(Millis(millis));
}

void Automation::SetDate(Date date) {
  runtime_.system.OverrideDate(date);
}

void Automation::UseFixedWidthFont(bool fixed) {
  runtime_.fonts.UseFixedWidth(fixed);
}

void Automation::SetScreen(Size size, Rect workspace) {
  runtime_.desktop.OverrideScreen(size, workspace);
}

void Automation::SetProportionalBase(Size size) {
  runtime_.surface.SetProportionalBase(size);
}

void Automation::MoveMouse(Point point) {
  runtime_.input.Queue(MouseMove{point});
}

void Automation::PressMouse(MouseCode code) {
  runtime_.input.Queue(MousePress{code});
}

void Automation::ReleaseMouse(MouseCode code) {
  runtime_.input.Queue(MouseRelease{code});
}

void Automation::TurnWheel(int steps) {
  runtime_.input.Queue(WheelTurn{steps});
}

void Automation::PressKey(KeyCode code, std::u16string_view text) {
  // The text is copied, as the event may wait in the queue for longer than the caller's view
  // lasts.
  runtime_.input.Queue(KeyPress{code, std::u16string(text)});
}

void Automation::ReleaseKey(KeyCode code) {
  runtime_.input.Queue(KeyRelease{code});
}

void Automation::ClickTrayIcon(std::string_view event) {
  // Without a tray icon the click is dropped.
  if (TrayIcon* icon = runtime_.surface.GetTrayIcon()) icon->Report(event);
}

std::vector<RuntimePanel> Automation::GetShownWindows() const {
  return runtime_.windows.GetShown();
}

std::u16string Automation::GetWindowTitle(RuntimePanel popup) const {
  const Window* window = runtime_.windows.Find(popup);
  // An unknown window and one that was never given a title both answer with empty text.
  return window ? window->title.value_or(u"") : u"";
}

bool Automation::IsWindowFlashing(RuntimePanel popup) const {
  const Window* window = runtime_.windows.Find(popup);
  return window && window->flashing;
}

std::optional<std::string> Automation::GetTrayTooltip() const {
  const TrayIcon* icon = runtime_.surface.GetTrayIcon();
  // No icon answers nullopt, which differs from an icon whose tooltip is empty.
  return icon ? std::optional(icon->GetTooltip()) : std::nullopt;
}

CursorCode Automation::GetCursor() const {
  return runtime_.surface.GetCursor();
}

int Automation::GetPaintCount() const {
  return runtime_.painter.GetPaintCount();
}

std::u16string Automation::GetDrawnText(RuntimePanel panel) {
  return runtime_.surface.Transcribe(panel);
}

Color Automation::GetPixel(RuntimePanel panel, Point localPoint) {
  // The point is relative to the panel: (5, 5) in a panel at (100, 40) is looked up at (105, 45)
  // on the screen.
  const Point point = runtime_.tree.GetAbsPos(panel) + localPoint;
  const QRgb pixel =
      Photograph(runtime_, {runtime_.tree.GetWindowOf(panel)}, {point.x, point.y, 1, 1})
          .pixel(0, 0);
  const auto byte = [](int channel) { return static_cast<std::uint8_t>(channel); };
  return {byte(qRed(pixel)), byte(qGreen(pixel)), byte(qBlue(pixel)), byte(qAlpha(pixel))};
}

bool Automation::SavePng(RuntimePanel panel, std::string_view file) {
  const PanelTree& tree = runtime_.tree;
  std::vector<RuntimePanel> popups = {tree.GetWindowOf(panel)};
  QRect area = popups.front() ? ToQt(tree.GetScreenBounds(panel)) : QRect();
  for (RuntimePanel popup : GetShownWindows()) {
    // Only popups below the panel in the tree, such as its menus, join the picture; the panel's
    // own window is in the list already.
    if (popup == panel || !tree.HasParent(popup, panel)) continue;
    popups.push_back(popup);
    // The area grows to hold them whole: a panel of 100 by 50 at (10, 10) with a menu of 80 by 40
    // at (50, 60) gives 120 by 90 at (10, 10).
    area |= ToQt(tree.GetScreenBounds(popup));
  }
  return Photograph(runtime_, popups, area).save(ToQt(file), "PNG");
}

std::string Automation::TakeDebugOutput() {
  // The exchange empties the journal's entry, so each call answers what came since the one before;
  // so do the three methods below.
  return std::exchange(runtime_.journal.debugOutput, {});
}

std::vector<std::string> Automation::TakePlayedSounds() {
  return std::exchange(runtime_.journal.sounds, {});
}

std::vector<RuntimePanel> Automation::TakePaintedPanels() {
  return std::exchange(runtime_.journal.painted, {});
}

std::vector<std::string> Automation::TakeMissingResources() {
  return std::exchange(runtime_.journal.missing, {});
}

}  // namespace skarl2::runtime
