#pragma once

#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {

inline constexpr Color kNoTint = {255, 255, 255, 255};

// Paints an image that others may share, and leaves it at the size it had.
inline void PaintImage(IImage& image, Rect place) {
  const Size size = image.GetSize();
  GetSurface()->DrawSetColor(kNoTint);
  image.SetPos(place.x, place.y);
  image.SetSize(place.wide, place.tall);
  image.Paint();
  image.SetSize(size.wide, size.tall);
}

}  // namespace skarl2
