#pragma once

#include <memory>
#include <span>

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/Handles.h"

namespace skarl2 {

class KeyValues;

// The runtime's core: its loop, the life of panels, and the message queue. Like all of the runtime
// it belongs to the GUI thread.
class ISkarl : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_iskarl006";

  // Takes the filesystem from the factories. Every module calls it.
  virtual bool Init(std::span<const InterfaceFactory> factories) = 0;
  // Destroys the panels that are left, saves the user configuration and forgets all state, after
  // which `Init` starts afresh.
  virtual void Shutdown() = 0;

  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;

  // Input, posted messages, ticks, think, scheme and layout, paint, deferred deletion. It sleeps
  // when there is nothing to do, and may be entered from inside a frame.
  virtual void RunFrame() = 0;

  virtual RuntimePanel AllocPanel() = 0;
  virtual void FreePanel(RuntimePanel panel) = 0;
  // Calls the panel's `DeleteSelf` at the end of the frame, after its due messages.
  virtual void MarkPanelForDeletion(RuntimePanel panel) = 0;

  virtual SerialHandle PanelToHandle(RuntimePanel panel) const = 0;
  // None once the panel is freed.
  virtual RuntimePanel HandleToPanel(SerialHandle handle) const = 0;

  // First in, first out. A message whose target is freed first is dropped.
  virtual void PostMessage(RuntimePanel target, std::unique_ptr<KeyValues> message,
                           RuntimePanel sender = kNoPanel, float delaySeconds = 0) = 0;

  // Sends "Tick" until the panel is freed; an interval of 0 means every frame. Asking again only
  // changes the interval.
  virtual void AddTickSignal(RuntimePanel panel, int intervalMillis = 0) = 0;

  [[gnu::format(printf, 2, 3)]] virtual void DPrintf(const char* format, ...) = 0;
  [[gnu::format(printf, 2, 3)]] virtual void ErrorPrintf(const char* format, ...) = 0;
};

}  // namespace skarl2
