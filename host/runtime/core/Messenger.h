#pragma once

#include "Interfaces/runtime/Handles.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2::runtime {

// Delivers messages to panels: at once, or with a frame when they are due.
class Messenger {
 public:
  virtual void Send(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender = kNoPanel) = 0;
  virtual void PostMessage(RuntimePanel target, KeyValuesPtr message,
                           RuntimePanel sender = kNoPanel, float delaySeconds = 0) = 0;
  // Delivers all that is due, also what is posted meanwhile, and lets the focus follow.
  virtual void DeliverMessages() = 0;
  // Keeps the frames coming quickly for a while.
  virtual void NoteActivity() = 0;

 protected:
  ~Messenger() = default;
};

}  // namespace skarl2::runtime
