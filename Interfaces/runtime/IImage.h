#pragma once

#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"

namespace skarl2 {

// Anything that a panel draws at a place of its choosing while it paints.
class IImage {
 public:
  virtual ~IImage() = default;

  virtual void Paint() = 0;
  // Relative to the panel being painted.
  virtual void SetPos(int x, int y) = 0;
  // The size that the content needs, and the size that the image was given.
  virtual Size GetContentSize() = 0;
  virtual Size GetSize() const = 0;
  virtual void SetSize(int wide, int tall) = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace skarl2
