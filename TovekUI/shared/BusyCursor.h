#pragma once

#include "skarl2/controls/core/Toolkit.h"

// Shows the busy cursor for the life of this object, while the windows cannot answer.
class BusyCursor {
 public:
  BusyCursor() { skarl2::GetSurface()->SetCursor(skarl2::CursorCode::kBusy); }
  ~BusyCursor() { skarl2::GetSurface()->SetCursor(skarl2::CursorCode::kArrow); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
