#pragma once

#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {

// Makes drawing local to a panel for the life of this object.
class DrawContext {
 public:
  explicit DrawContext(RuntimePanel panel, bool useInsets = false) : panel_(panel) {
    GetSurface()->PushDrawContext(panel_, useInsets);
  }
  ~DrawContext() { GetSurface()->PopDrawContext(panel_); }
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

 private:
  RuntimePanel panel_;
};

}  // namespace skarl2
