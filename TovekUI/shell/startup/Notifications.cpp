/*
 * Hands the engine's events over in the order they were posted, through one queue whose mutex is
 * held for the whole of each push or pop.
 */
#include "TovekUI/shell/startup/Notifications.h"

#include <mutex>

#include <queue>

namespace {

struct NotificationQueue {
  std::mutex mutex;
  std::queue<NotificationEntry> entries;
};

NotificationQueue& GetQueue() {
  static auto* queue = new NotificationQueue;  // The engine's threads may outlive static objects.
  return *queue;
}

}  // namespace

void PostNotification(EngineNotification code, std::int32_t value) {
  NotificationQueue& queue = GetQueue();
  const std::lock_guard lock(queue.mutex);
  queue.entries.push({code, value});
}

std::optional<NotificationEntry> PopNotification() {
  NotificationQueue& queue = GetQueue();
  const std::lock_guard lock(queue.mutex);
  // Answers at once instead of waiting, so the caller's thread does not block on a quiet engine.
  if (queue.entries.empty()) return std::nullopt;
  const NotificationEntry oldest = queue.entries.front();
  queue.entries.pop();
  return oldest;
}
