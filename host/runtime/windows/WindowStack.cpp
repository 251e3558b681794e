#include "host/runtime/windows/WindowStack.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>

#include "host/runtime/Runtime.h"
#include "host/runtime/core/Rects.h"
#include "host/runtime/desktop/DesktopWindow.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/windows/DamageCheck.h"

namespace skarl2::runtime {

namespace {

// No screen is larger, and a layout file must not be able to ask for gigabytes of pixels.
constexpr int kMaxWindowExtent = 8192;

// Its memory goes back to the system as soon as the picture goes, so that a window that is only
// shown costs none.
QImage MakePicture(QSize size) {
  const qsizetype rowBytes = qsizetype(size.width()) * sizeof(QRgb);
  const std::size_t bytes = std::max<std::size_t>(rowBytes * size.height(), 1);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {};
  const auto release = [](void* info) {
    const auto* mapping = static_cast<std::pair<void*, std::size_t>*>(info);
    munmap(mapping->first, mapping->second);
    delete mapping;
  };
  return {static_cast<uchar*>(memory),
          size.width(),
          size.height(),
          rowBytes,
          QImage::Format_RGB32,
          release,
          new std::pair(memory, bytes)};
}

constexpr Color kWindowBackground = {0, 0, 0, 255};

// Long enough to keep them while the user scrolls or types, short enough to let them go soon after.
constexpr Millis kPixelsKeptAtRest{250};

Rect WindowBounds(Rect panelBounds) {
  return Intersection(panelBounds,
                      {panelBounds.x, panelBounds.y, kMaxWindowExtent, kMaxWindowExtent});
}

}  // namespace

Window::Window(RuntimePanel popup, PopupStyle popupStyle) : panel(popup), style(popupStyle) {}

Window::~Window() = default;

RuntimePanel WindowStack::GetRoot() const {
  return runtime_.tree.Exists(root_) ? root_ : kNoPanel;
}

std::vector<RuntimePanel> WindowStack::GetRoots() const {
  std::vector<RuntimePanel> roots = {root_};
  for (const auto& window : windows_) {
    RuntimePanel top = window->panel;
    while (const RuntimePanel parent = runtime_.tree.GetParent(top))
      top = parent;
    if (std::ranges::find(roots, top) == roots.end()) roots.push_back(top);
  }
  return roots;
}

void WindowStack::Add(RuntimePanel popup, PopupStyle style) {
  PanelTree& tree = runtime_.tree;
  if (!tree.Exists(popup)) return;
  if (Window* window = Find(popup)) {
    window->style = style;
  } else {
    windows_.push_back(std::make_unique<Window>(popup, style));
  }
  tree.MakePopup(popup);
  tree.SetMouseInputEnabled(popup, style.mouseInput);
  tree.SetKeyBoardInputEnabled(popup, style.keyboardInput);
  BringToFront(popup);
  if (!tree.GetParent(popup)) tree.SetParent(popup, root_);
}

void WindowStack::Remove(RuntimePanel popup) {
  std::erase(activations_, popup);
  const auto found = std::ranges::find(windows_, popup, &Window::panel);
  if (found == windows_.end()) return;
  // Closing a desktop window may come back here, so the list must be whole by then.
  const std::unique_ptr<Window> window = std::move(*found);
  windows_.erase(found);
  PassKeyboardOn(*window);
}

Window* WindowStack::Find(RuntimePanel popup) const {
  const auto found = std::ranges::find(windows_, popup, &Window::panel);
  return found == windows_.end() ? nullptr : found->get();
}

void WindowStack::Close() {
  closed_ = true;
  for (const auto& window : windows_)
    window->desktopWindow.reset();
}

std::vector<RuntimePanel> WindowStack::GetShown() const {
  std::vector<RuntimePanel> shown;
  for (const bool above : {false, true}) {
    for (const auto& window : windows_) {
      if ((window->topMost || window->style.passive) == above && IsShown(*window))
        shown.push_back(window->panel);
    }
  }
  return shown;
}

RuntimePanel WindowStack::FindAt(Point point, RuntimePanel hint) const {
  const PanelTree& tree = runtime_.tree;
  RuntimePanel frontmost = kNoPanel;
  for (RuntimePanel popup : GetShown()) {
    if (!tree.IsMouseInputEnabled(popup) || !tree.GetClipRect(popup).Contains(point)) continue;
    if (popup == hint) return hint;
    frontmost = popup;
  }
  return frontmost;
}

RuntimePanel WindowStack::GetActive() const {
  if (!inForeground_) return kNoPanel;
  for (auto popup = activations_.rbegin(); popup != activations_.rend(); ++popup) {
    if (runtime_.tree.IsVisible(*popup) && TakesKeys(*Find(*popup))) return *popup;
  }
  return kNoPanel;
}

bool WindowStack::IsInTrayMenu(RuntimePanel panel) const {
  const Window* window = Find(runtime_.tree.GetWindowOf(panel));
  return window && window->topMost && window->IsTransient();
}

void WindowStack::BringToFront(RuntimePanel popup) {
  Window* window = Find(popup);
  if (!window) return;
  window->wantsRaise = true;
  Restack(popup);
}

void WindowStack::SetForeground(RuntimePanel popup) {
  Window* window = Find(popup);
  if (!window) return;
  window->wantsForeground = true;
  runtime_.desktop.ExpectKeyboard();
  inForeground_ = true;
  BringToFront(popup);
}

void WindowStack::OnShown(RuntimePanel panel) {
  if (runtime_.tree.IsPopup(panel)) BringToFront(panel);
}

void WindowStack::OnClicked(RuntimePanel popup) {
  if (!popup) {
    if (IsInTrayMenu(GetActive())) inForeground_ = false;
    return;
  }
  inForeground_ = true;
  if (!runtime_.input.IsReachable(popup))
    popup = runtime_.tree.GetWindowOf(runtime_.input.GetAppModalPanel());
  if (popup != GetActive()) BringToFront(popup);
}

void WindowStack::OnDesktopFocus(RuntimePanel popup) {
  inForeground_ = popup != kNoPanel;
  if (!Find(popup)) return;
  // The focus that follows a click must not close the menu that the click has opened.
  const Window* active = Find(GetActive());
  if (active && active->IsTransient() && runtime_.tree.HasParent(active->panel, popup)) return;
  if (runtime_.input.IsReachable(popup)) {
    Restack(popup);
  } else {
    BringToFront(runtime_.tree.GetWindowOf(runtime_.input.GetAppModalPanel()));
  }
}

void WindowStack::NoteChange(RuntimePanel panel) {
  const PanelTree& tree = runtime_.tree;
  Window* window = Find(tree.GetWindowOf(panel));
  if (!window || !tree.IsShown(panel)) return;
  window->damage.Add(Moved(tree.GetClipRect(panel), Point() - tree.GetPos(window->panel)));
}

void WindowStack::NoteChangeEverywhere() {
  for (const auto& window : windows_)
    window->damage.AddWhole();
}

bool WindowStack::NeedsPaint() const {
  return std::ranges::any_of(
      windows_, [&](const auto& window) { return !window->damage.IsEmpty() && IsShown(*window); });
}

void WindowStack::Present() {
  if (beingPainted_) return;
  std::vector<RuntimePanel> popups;
  for (const auto& window : windows_)
    popups.push_back(window->panel);
  for (RuntimePanel popup : popups) {
    const Window* before = Find(popup);
    std::vector<Rect> repainted;
    if (before && IsShown(*before) && !before->damage.IsEmpty())
      repainted = Repaint(popup, Purpose::kShow);
    if (Window* window = Find(popup)) {
      UpdateDesktopWindow(*window, repainted);
      if (repainted.empty()) {
        ForgetPixelsAtRest(*window);
      } else {
        window->paintedAt = runtime_.clock.Now();
      }
    }
  }
}

void WindowStack::Paint(RuntimePanel popup) {
  if (Window* window = Find(popup)) {
    window->damage.AddWhole();
    Repaint(popup, Purpose::kPicture);
  }
}

bool WindowStack::IsOutsidePaint(RuntimePanel panel) const {
  return beingPainted_ && Intersection(runtime_.tree.GetClipRect(panel), paintArea_).IsEmpty();
}

void WindowStack::NotePainted(RuntimePanel panel) {
  if (purpose_ == Purpose::kShow) runtime_.journal.NotePainted(panel);
}

std::vector<Rect> WindowStack::Repaint(RuntimePanel popup, Purpose purpose) {
  Window* window = Find(popup);
  const Rect bounds = WindowBounds(runtime_.tree.GetScreenBounds(popup));
  if (!window || beingPainted_ || bounds.IsEmpty()) return {};

  // The window may go while its panels paint, so the pixels are ours meanwhile.
  QImage pixels = std::move(window->pixels);
  const qreal scale = runtime_.desktop.GetPixelRatio();
  const QSize size = QSize(bounds.wide, bounds.tall) * scale;
  if (pixels.size() != size) {
    pixels = MakePicture(size);
    window->damage.AddWhole();
  }
  // Where a pixel of the window is no whole number of pixels of the picture, the edges of a part
  // would not look as they do in the whole.
  if (pixels.devicePixelRatio() != scale || scale != std::round(scale)) window->damage.AddWhole();
  pixels.setDevicePixelRatio(scale);

  const Rect whole = {0, 0, bounds.wide, bounds.tall};
  const std::vector<Rect> areas = window->damage.Within(whole);
  window->damage.Clear();
  PaintAreas(popup, pixels, areas, purpose);
  ++paintCount_;
  if (purpose == Purpose::kShow && GetDamageCheck() != DamageCheck::kOff &&
      areas != std::vector{whole})
    CheckAgainstFullPaint(popup, pixels, whole);
  if (Window* survivor = Find(popup)) survivor->pixels = std::move(pixels);
  return areas;
}

void WindowStack::PaintAreas(RuntimePanel popup, QImage& pixels, std::span<const Rect> areas,
                             Purpose purpose) {
  const Point toScreen = runtime_.tree.GetPos(popup);
  beingPainted_ = popup;
  purpose_ = purpose;
  for (const Rect area : areas) {
    paintArea_ = Moved(area, toScreen);
    runtime_.canvas.Begin(pixels, kWindowBackground, area);
    runtime_.tree.PaintTraverse(popup, true, true);
    runtime_.canvas.End();
  }
  beingPainted_ = kNoPanel;
}

void WindowStack::CheckAgainstFullPaint(RuntimePanel popup, const QImage& pixels, Rect whole) {
  // What either paint has changed and asked to paint again is checked with the next paint: a
  // page that another thread is laying out shows its old picture meanwhile, and asks again.
  QRegion pending;
  const auto notePending = [&] {
    const Window* window = Find(popup);
    if (!window || window->damage.IsWhole()) return false;
    for (const Rect area : window->damage.Within(whole))
      pending += ToQt(area);
    return true;
  };
  if (!notePending()) return;
  QImage expected(pixels.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(pixels.devicePixelRatio());
  PaintAreas(popup, expected, {&whole, 1}, Purpose::kCheck);
  if (!notePending()) return;
  if (!pending.isEmpty()) {
    QPainter painter(&expected);
    painter.setClipRegion(pending);
    painter.drawImage(0, 0, pixels);
  }
  const std::optional<Rect> wrong = FindFirstDifference(pixels, expected);
  if (!wrong || !Find(popup)) return;
  std::fprintf(stderr, "%s\n", DescribeDifference(runtime_.tree, popup, *wrong).c_str());
  std::fflush(stderr);
  if (GetDamageCheck() == DamageCheck::kFail) std::abort();
}

void WindowStack::ShowCursor(CursorCode cursor) {
  for (const auto& window : windows_) {
    if (window->desktopWindow) window->desktopWindow->ShowCursor(cursor);
  }
}

bool WindowStack::IsOnDesktop(const Window& window) const {
  return !closed_ && !window.withheld && runtime_.tree.IsShown(window.panel) &&
         !runtime_.tree.GetScreenBounds(window.panel).IsEmpty();
}

bool WindowStack::IsShown(const Window& window) const {
  return !window.style.minimized && IsOnDesktop(window);
}

bool WindowStack::TakesKeys(const Window& window) const {
  const Input& input = runtime_.input;
  const bool holdsModal = runtime_.tree.GetWindowOf(input.GetAppModalPanel()) == window.panel;
  return !window.style.minimized && !window.withheld && runtime_.tree.IsShown(window.panel) &&
         runtime_.tree.IsKeyBoardInputEnabled(window.panel) &&
         (holdsModal || input.IsReachable(window.panel));
}

Window* WindowStack::FindOwner(const Window& window) const {
  const PanelTree& tree = runtime_.tree;
  Window* owner = Find(tree.GetWindowOf(tree.GetParent(window.panel)));
  return !owner || (!owner->IsTransient() && IsShown(*owner)) ? owner : FindOwner(*owner);
}

void WindowStack::Restack(RuntimePanel popup) {
  // A window takes the windows below it in the tree along, and stays behind them.
  const auto moving = std::ranges::stable_partition(
      windows_, [&](const auto& window) { return !runtime_.tree.HasParent(window->panel, popup); });
  std::ranges::stable_partition(moving, [&](const auto& window) { return window->panel == popup; });
  if (Find(popup)->style.passive) return;
  std::erase(activations_, popup);
  activations_.push_back(popup);
}

void WindowStack::PassKeyboardOn(const Window& leaving) {
  if (!leaving.desktopWindow || leaving.IsTransient() ||
      QGuiApplication::focusWindow() != leaving.desktopWindow.get())
    return;
  if (Window* next = Find(GetActive())) next->wantsRaise = true;
}

void WindowStack::ForgetPixelsAtRest(Window& window) {
  if (!window.pixels.isNull() && window.desktopWindow && window.desktopWindow->HoldsPicture() &&
      runtime_.clock.Now() - window.paintedAt >= kPixelsKeptAtRest)
    window.pixels = {};
}

void WindowStack::UpdateDesktopWindow(Window& window, std::span<const Rect> repainted) {
  if (!IsOnDesktop(window)) {
    PassKeyboardOn(window);
    window.desktopWindow.reset();
    window.pixels = {};
    window.damage.AddWhole();
    return;
  }
  if (runtime_.desktop.IsHeadless()) return;
  if (!window.desktopWindow) {
    const Window* owner = FindOwner(window);
    window.desktopWindow = std::make_unique<DesktopWindow>(
        runtime_, window, owner ? owner->desktopWindow.get() : nullptr);
    window.desktopWindow->ShowCursor(runtime_.surface.GetCursor());
  }
  DesktopWindow& desktopWindow = *window.desktopWindow;
  desktopWindow.Update(WindowBounds(runtime_.tree.GetScreenBounds(window.panel)), repainted);
  if (std::exchange(window.wantsRaise, false) && !window.style.minimized)
    desktopWindow.Raise(!window.IsTransient() && TakesKeys(window));
  if (std::exchange(window.wantsForeground, false)) desktopWindow.TakeForeground();

  if (const auto bounds = desktopWindow.TakeImposedBounds()) {
    const RuntimePanel popup = window.panel;
    runtime_.tree.SetPos(popup, TopLeft(*bounds));
    runtime_.tree.SetSize(popup, {bounds->wide, bounds->tall});
  }
}

}  // namespace skarl2::runtime
