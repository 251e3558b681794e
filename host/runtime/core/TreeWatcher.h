#pragma once

#include "Interfaces/runtime/Handles.h"

namespace skarl2::runtime {

// What the panel tree tells the windows of its changes, and asks them while it paints.
class TreeWatcher {
 public:
  // The panel may look different where it lies.
  virtual void OnChange(RuntimePanel panel) = 0;
  virtual void OnShown(RuntimePanel panel) = 0;
  virtual void OnPopupFreed(RuntimePanel popup) = 0;
  // Whether painting the panel now would change nothing.
  virtual bool IsOutsidePaint(RuntimePanel panel) const = 0;
  virtual void OnPainted(RuntimePanel panel) = 0;

 protected:
  ~TreeWatcher() = default;
};

}  // namespace skarl2::runtime
