/*
 * Keeps each window's pixels up to date by painting only what is damaged. Panels report changes
 * through NoteChange; Present then repaints the shown windows that need it and brings every
 * desktop window into line. Repaint takes the damage, paints it area by area through the canvas
 * and the panel tree, and puts the pixels back. Panels may remove windows while they paint, so a
 * window is looked up again by its handle after painting. Only one paint runs at a time.
 */
#include "host/runtime/windows/Painter.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QPainter>
#include <QRegion>

#include "host/runtime/core/Clock.h"
#include "host/runtime/core/Journal.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/core/Rects.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/desktop/DesktopWindow.h"
#include "host/runtime/drawing/Canvas.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/windows/DamageCheck.h"
#include "host/runtime/windows/WindowStack.h"

namespace skarl2::runtime {

namespace {

// Its memory goes back to the system as soon as the picture goes, so that a window that is only
// shown costs none.
QImage MakePicture(QSize size) {
  // Reckoned in a wide type: a window of 8192 by 8192 at a ratio of 3 needs 2,415,919,104 bytes,
  // more than an int holds.
  const qsizetype rowBytes = qsizetype(size.width()) * sizeof(QRgb);
  // mmap refuses a length of zero.
  const std::size_t bytes = std::max<std::size_t>(rowBytes * size.height(), 1);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {};
  // Qt calls this when the last image that shares the memory goes. munmap needs the length as well
  // as the address, so both travel in a pair that is freed here.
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

}  // namespace

Painter::Painter(PanelTree& tree, WindowStack& windows, Canvas& canvas, const Desktop& desktop,
                 const Clock& clock, Journal& journal)
    : tree_(tree),
      windows_(windows),
      canvas_(canvas),
      desktop_(desktop),
      clock_(clock),
      journal_(journal) {}

void Painter::NoteChange(RuntimePanel panel) {
  Window* window = windows_.Find(tree_.GetWindowOf(panel));
  if (!window || !tree_.IsShown(panel)) return;
  // Moves the rectangle from the screen into the window: 110,220 in a window at 100,200 becomes
  // 10,20.
  window->picture.NoteChange(
      Moved(tree_.GetClipRect(panel), Point() - tree_.GetPos(window->panel)));
}

void Painter::NoteChangeEverywhere() {
  for (RuntimePanel popup : windows_.GetAll())
    windows_.Find(popup)->picture.NoteChangeEverywhere();
}

bool Painter::NeedsPaint() const {
  return std::ranges::any_of(windows_.GetAll(), [&](RuntimePanel popup) {
    const Window& window = *windows_.Find(popup);
    // A hidden window keeps its damage but does not ask for a frame.
    return window.picture.NeedsPaint() && windows_.IsShown(window);
  });
}

void Painter::Present() {
  // A panel that calls this while it paints must not start a second paint.
  if (beingPainted_) return;
  // This is a list of handles, not of windows, so it stays valid when painting adds or removes
  // some.
  for (RuntimePanel popup : windows_.GetAll()) {
    const Window* before = windows_.Find(popup);
    std::vector<Rect> repainted;
    if (before && windows_.IsShown(*before) && before->picture.NeedsPaint())
      repainted = Repaint(popup, Purpose::kShow);
    // Hidden windows come through here too, since this call is also what takes their desktop
    // windows away.
    if (Window* window = windows_.Find(popup)) {
      windows_.UpdateDesktopWindow(*window, repainted);
      if (repainted.empty()) {
        ForgetPixelsAtRest(*window);
      } else {
        window->picture.paintedAt_ = clock_.Now();
      }
    }
  }
}

void Painter::Paint(RuntimePanel popup) {
  if (Window* window = windows_.Find(popup)) {
    // Repaint paints just the damage, so all of the window is damaged first.
    window->picture.NoteChangeEverywhere();
    Repaint(popup, Purpose::kPicture);
  }
}

bool Painter::IsOutsidePaint(RuntimePanel panel) const {
  // False when no paint is under way, so nothing is skipped then.
  return beingPainted_ && Intersection(tree_.GetClipRect(panel), paintArea_).IsEmpty();
}

void Painter::NotePainted(RuntimePanel panel) {
  // Paints for a check or a picture are not part of what a frame has shown.
  if (purpose_ == Purpose::kShow) journal_.NotePainted(panel);
}

std::vector<Rect> Painter::Repaint(RuntimePanel popup, Purpose purpose) {
  Window* window = windows_.Find(popup);
  const Rect bounds = WindowStack::GetWindowBounds(tree_.GetScreenBounds(popup));
  // Leaves before the damage is cleared, so that it waits for a later paint.
  if (!window || beingPainted_ || bounds.IsEmpty()) return {};
  Damage& damage = window->picture.damage_;

  // The window may go while its panels paint, so the pixels are ours meanwhile.
  QImage pixels = std::move(window->picture.pixels_);
  const qreal scale = desktop_.GetPixelRatio();
  const QSize size = QSize(bounds.wide, bounds.tall) * scale;
  // Pixels that were never made or were let go have size zero and end up here too. A new picture
  // holds nothing of the old one, so the whole must be painted.
  if (pixels.size() != size) {
    pixels = MakePicture(size);
    damage.AddWhole();
  }
  // Where a pixel of the window is no whole number of pixels of the picture, the edges of a part
  // would not look as they do in the whole.
  if (pixels.devicePixelRatio() != scale || scale != std::round(scale)) damage.AddWhole();
  pixels.setDevicePixelRatio(scale);

  const Rect whole = {0, 0, bounds.wide, bounds.tall};
  const std::vector<Rect> areas = damage.Within(whole);
  // Cleared before painting, not after: a change that a panel notes while it paints must survive
  // for the next paint.
  damage.Clear();
  PaintAreas(popup, pixels, areas, purpose);
  ++paintCount_;
  // If the whole was painted just now, there is nothing to compare it with. The check calls
  // PaintAreas directly and so does not add to the paint count.
  if (purpose == Purpose::kShow && GetDamageCheck() != DamageCheck::kOff &&
      areas != std::vector{whole})
    CheckAgainstFullPaint(popup, pixels, whole);
  // If the window has gone meanwhile, its pixels go with this local image.
  if (Window* survivor = windows_.Find(popup)) survivor->picture.pixels_ = std::move(pixels);
  return areas;
}

void Painter::PaintAreas(RuntimePanel popup, QImage& pixels, std::span<const Rect> areas,
                         Purpose purpose) {
  const Point toScreen = tree_.GetPos(popup);
  beingPainted_ = popup;
  purpose_ = purpose;
  for (const Rect area : areas) {
    // The areas are relative to the window, but IsOutsidePaint compares with clip rectangles on
    // the screen.
    paintArea_ = Moved(area, toScreen);
    canvas_.Begin(pixels, kWindowBackground, area);
    tree_.PaintTraverse(popup, true, true);
    canvas_.End();
  }
  beingPainted_ = kNoPanel;
}

void Painter::CheckAgainstFullPaint(RuntimePanel popup, const QImage& pixels, Rect whole) {
  // What either paint has changed and asked to paint again is checked with the next paint: a
  // page that another thread is laying out shows its old picture meanwhile, and asks again.
  QRegion pending;
  // Adds the window's present damage to the region. False when the window is gone or wholly
  // damaged, as nothing is left to compare then.
  const auto notePending = [&] {
    const Window* window = windows_.Find(popup);
    if (!window || window->picture.damage_.IsWhole()) return false;
    for (const Rect area : window->picture.damage_.Within(whole))
      pending += ToQt(area);
    return true;
  };
  if (!notePending()) return;
  QImage expected(pixels.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(pixels.devicePixelRatio());
  PaintAreas(popup, expected, {&whole, 1}, Purpose::kCheck);
  if (!notePending()) return;
  // Copies the waiting parts from the real pixels into the expected ones, so that they agree there
  // and cannot be reported.
  if (!pending.isEmpty()) {
    QPainter painter(&expected);
    painter.setClipRegion(pending);
    painter.drawImage(0, 0, pixels);
  }
  const std::optional<Rect> wrong = FindFirstDifference(pixels, expected);
  if (!wrong || !windows_.Find(popup)) return;
  std::fprintf(stderr, "%s\n", DescribeDifference(tree_, popup, *wrong).c_str());
  std::fflush(stderr);
  if (GetDamageCheck() == DamageCheck::kFail) std::abort();
}

void Painter::ForgetPixelsAtRest(Window& window) {
  WindowPicture& picture = window.picture;
  // Pixels painted at 1000 ms may go from 1250 ms on. A window without a desktop window, as on a
  // headless desktop, keeps them. The damage stays empty, so letting go causes no paint by itself.
  if (!picture.pixels_.isNull() && window.desktopWindow && window.desktopWindow->HoldsPicture() &&
      clock_.Now() - picture.paintedAt_ >= kPixelsKeptAtRest)
    picture.pixels_ = {};
}

}  // namespace skarl2::runtime
