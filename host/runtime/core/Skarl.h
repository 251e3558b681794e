#pragma once

#include <deque>
#include <map>
#include <vector>

#include "Interfaces/runtime/ISkarl.h"
#include "host/runtime/core/Clock.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2::runtime {

class Desktop;
class Input;
class Painter;
class PanelTree;
class SchemeManager;
class System;
class WindowStack;
struct Journal;

// What the frame asks of the runtime that rests on it.
class FrameSurroundings {
 public:
  // Shows what the pages have laid out on their thread meanwhile.
  virtual void UpdateBrowsers() = 0;
  // Puts a fresh runtime in the place of this one, and of this frame with it.
  virtual void ResetRuntime() = 0;

 protected:
  ~FrameSurroundings() = default;
};

// What the frame uses of the runtime.
struct FrameParts {
  IFileSystem*& fileSystem;  // Set by `Init`.
  Clock& clock;
  Journal& journal;
  Desktop& desktop;
  PanelTree& tree;
  WindowStack& windows;
  Painter& painter;
  Input& input;
  SchemeManager& schemes;
  System& system;
  FrameSurroundings& surroundings;
};

// The frame, and the messages, ticks and deletions that wait for it.
class Skarl final : public ISkarl {
 public:
  explicit Skarl(const FrameParts& parts) : parts_(parts) {}

  // Delivers at once.
  void Send(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender = kNoPanel);
  // Delivers all that is due, also what is posted meanwhile, and lets the focus follow.
  void DeliverMessages();
  // Applies pending schemes over a panel's tree, and lets it think and lay itself out.
  void Solve(RuntimePanel panel);
  // Keeps the frames coming quickly for a while.
  void NoteActivity();

  // ISkarl:
  bool Init(std::span<const InterfaceFactory> factories) override;
  void Shutdown() override;
  void Start() override;
  void Stop() override { running_ = false; }
  bool IsRunning() const override { return running_; }
  void RunFrame() override;
  RuntimePanel AllocPanel() override;
  void FreePanel(RuntimePanel panel) override;
  void MarkPanelForDeletion(RuntimePanel panel) override { doomed_.push_back(panel); }
  SerialHandle PanelToHandle(RuntimePanel panel) const override;
  RuntimePanel HandleToPanel(SerialHandle handle) const override;
  void PostMessage(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender = kNoPanel,
                   float delaySeconds = 0) override;
  void AddTickSignal(RuntimePanel panel, int intervalMillis) override;
  void DPrintf(const char* format, ...) override;
  void ErrorPrintf(const char* format, ...) override;

 private:
  struct PostedMessage {
    RuntimePanel target;
    RuntimePanel sender;
    KeyValuesPtr content;
    bool delayed;
  };

  struct TickSignal {
    Millis interval;
    Millis due;
  };

  Millis FrameInterval() const;
  Millis NextFrameTime() const;
  bool IsMessageDue() const;
  void SendTicks();
  void DeleteDoomedPanels();
  void DeleteAllPanels();

  FrameParts parts_;
  bool running_ = false;
  std::multimap<Millis, PostedMessage> messages_;  // By the time at which they are due.
  std::map<RuntimePanel, TickSignal> ticks_;
  std::deque<RuntimePanel> doomed_;
  std::vector<RuntimePanel> receivers_;  // The panels whose handlers are running.
  Millis lastActivity_{0};
  Millis lastPaint_{0};
};

}  // namespace skarl2::runtime
