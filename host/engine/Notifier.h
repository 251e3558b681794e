#pragma once

#include <atomic>

#include "Interfaces/engine/EngineRecords.h"

namespace engine {

// Passes notifications to the client, from any thread.
class Notifier {
 public:
  void SetCallback(EngineNotificationCallback callback) { callback_ = callback; }

  void Send(EngineNotification code, int value) const {
    if (const EngineNotificationCallback callback = callback_) callback(code, value);
  }

 private:
  std::atomic<EngineNotificationCallback> callback_ = nullptr;
};

}  // namespace engine
