#pragma once

#include <span>
#include <vector>

#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"

class QImage;

namespace skarl2::runtime {

class Canvas;
class Clock;
class Desktop;
struct Journal;
class PanelTree;
class WindowStack;
struct Window;

// Paints the windows: what has changed of each into its pixels for the screen, all of one for a
// picture, and, under the damage check, all of it again to compare.
class Painter {
 public:
  Painter(PanelTree& tree, WindowStack& windows, Canvas& canvas, const Desktop& desktop,
          const Clock& clock, Journal& journal);

  // The panel may look different: its rectangle, with its children, is painted again, if it shows.
  void NoteChange(RuntimePanel panel);
  // For what no rectangle can be told, such as a change of scheme.
  void NoteChangeEverywhere();
  bool NeedsPaint() const;
  // Paints what has changed in the windows, and brings the desktop up to date.
  void Present();
  // Paints all of a window into its pixels.
  void Paint(RuntimePanel popup);
  RuntimePanel GetWindowBeingPainted() const { return beingPainted_; }
  // Whether the panel lies wholly outside the part of the window that is being painted, so that
  // painting it would change nothing.
  bool IsOutsidePaint(RuntimePanel panel) const;
  // For automation, which learns what a frame has painted.
  void NotePainted(RuntimePanel panel);
  int GetPaintCount() const { return paintCount_; }

 private:
  // Why a window is painted: for the screen, to check that, or for automation.
  enum class Purpose { kShow, kCheck, kPicture };

  // Paints the damaged part of a window, and answers it.
  std::vector<Rect> Repaint(RuntimePanel popup, Purpose purpose);
  // Paints the areas of the window, in its coordinates, one after the other.
  void PaintAreas(RuntimePanel popup, QImage& pixels, std::span<const Rect> areas, Purpose purpose);
  // Compares the pixels with those of a paint of the whole, and reports the first difference.
  void CheckAgainstFullPaint(RuntimePanel popup, const QImage& pixels, Rect whole);
  // A window that has rested a while gives its pixels back to the system, since its desktop window
  // holds the picture. Its next paint is then one of the whole.
  void ForgetPixelsAtRest(Window& window);

  PanelTree& tree_;
  WindowStack& windows_;
  Canvas& canvas_;
  const Desktop& desktop_;
  const Clock& clock_;
  Journal& journal_;
  RuntimePanel beingPainted_ = kNoPanel;
  Rect paintArea_;  // On the screen, while a window is being painted.
  Purpose purpose_ = Purpose::kShow;
  int paintCount_ = 0;
};

}  // namespace skarl2::runtime
