#pragma once

#include "Interfaces/runtime/Handles.h"
#include "host/runtime/input/InputEvent.h"

namespace skarl2::runtime {

// What the desktop and its windows hand to input, and ask of it.
class InputQueue {
 public:
  virtual void Queue(InputEvent event) = 0;
  // Whether modality lets input reach the panel.
  virtual bool IsReachable(RuntimePanel panel) const = 0;
  virtual RuntimePanel GetAppModalPanel() const = 0;

 protected:
  ~InputQueue() = default;
};

// What input asks of the runtime that rests on it.
class InputSurroundings {
 public:
  virtual void SetCursor(CursorCode cursor) = 0;

 protected:
  ~InputSurroundings() = default;
};

}  // namespace skarl2::runtime
