#pragma once

#include <cstdint>
#include <optional>

#include "Interfaces/engine/EngineRecords.h"

// The queue that carries the engine's events from its threads to the GUI thread.

struct NotificationEntry {
  EngineNotification code;
  std::int32_t value;
};

// The engine's callback. Any thread may call it.
void PostNotification(EngineNotification code, std::int32_t value);

// The oldest waiting event.
std::optional<NotificationEntry> PopNotification();
