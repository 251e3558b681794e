#pragma once

#include "Interfaces/runtime/Handles.h"

namespace skarl2::runtime {

// What the desktop asks of the runtime that rests on it.
class DesktopSurroundings {
 public:
  // The panel that the desktop's own messages go to.
  virtual RuntimePanel GetRoot() const = 0;

 protected:
  ~DesktopSurroundings() = default;
};

}  // namespace skarl2::runtime
