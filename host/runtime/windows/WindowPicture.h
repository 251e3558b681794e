#pragma once

#include <QImage>

#include "host/runtime/core/Clock.h"
#include "host/runtime/windows/Damage.h"

namespace skarl2::runtime {

class Painter;

// What a window shows: its pixels, the part of them that must be painted again, and when they
// were painted last. Only the painter paints them.
class WindowPicture {
 public:
  // The area, in the window's coordinates, may look different.
  void NoteChange(Rect area) { damage_.Add(area); }
  void NoteChangeEverywhere() { damage_.AddWhole(); }
  bool NeedsPaint() const { return !damage_.IsEmpty(); }
  // Null until the first paint, and once let go.
  const QImage& GetPixels() const { return pixels_; }
  // For a window that leaves the desktop: its next paint is one of the whole.
  void Forget() {
    pixels_ = {};
    damage_.AddWhole();
  }

 private:
  friend class Painter;

  Damage damage_;  // What `pixels_` lack; a new window lacks all.
  QImage pixels_;
  Millis paintedAt_{0};
};

}  // namespace skarl2::runtime
