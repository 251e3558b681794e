#pragma once

#include <functional>
#include <iterator>
#include <mutex>
#include <type_traits>

#include "Interfaces/engine/Engine.h"
#include "Interfaces/engine/Fields.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Service.h"

// The forms of exported function. Each is given work that takes the service and may throw.
namespace engine {

inline Calls& GetCalls() {
  const std::lock_guard lock(ServiceMutex());
  return Service::Get().calls;
}

// Work on the engine's thread ends first, so that calls keep the order in which they were made.
template <typename Work>
bool Immediate(EngineError* error, const Work& work) {
  *error = Attempt([&] {
    GetCalls().AwaitWork();
    const std::lock_guard lock(ServiceMutex());
    work(Service::Get());
  });
  return error->Succeeded();
}

// For the functions that poll, wait for or abort a call, which lock the service themselves. A call
// belongs to the service that started it: once that has stopped there is no such call, and no
// service is started to say so.
template <typename Work>
bool OnCalls(EngineError* error, const Work& work) {
  *error = Attempt([&] {
    Calls* calls = nullptr;
    {
      const std::lock_guard lock(ServiceMutex());
      if (Service* service = Service::FindRunning()) calls = &service->calls;
    }
    Require(calls != nullptr, EngineCode::kBadHandle, "There is no such call.");
    work(*calls);
  });
  return error->Succeeded();
}

// A call that lasts: its work answers the step that each poll runs.
template <typename Work>
EngineCallHandle LongCall(EngineError* error, const Work& work) {
  EngineCallHandle handle = kNoEngineCall;
  if (Immediate(error, [&](Service& service) { handle = service.calls.Add(work(service)); })) {
    error->code = EngineCode::kRunning;
  }
  return handle;
}

// A call whose work is done at once; the first poll tells how it went.
template <typename Work>
EngineCallHandle ShortCall(EngineError* error, const Work& work) {
  return LongCall(error, [&](Service& service) -> CallStep {
    return [result = Attempt([&] { work(service); })] { return CallState{result}; };
  });
}

// A call whose work is done on the engine's own thread, so it may take its time, such as checking
// a password. The work gets copies of the inputs, and may answer what writes the outputs, which
// runs once a poll sees the end.
template <typename Work>
EngineCallHandle ThreadCall(EngineError* error, Work work) {
  return LongCall(error, [&](Service& service) -> CallWork {
    return [&service, work = std::move(work)]() -> std::function<void()> {
      if constexpr (std::is_void_v<decltype(work(service))>) {
        work(service);
        return {};
      } else {
        return work(service);
      }
    };
  });
}

// A short call that fails offline.
template <typename Work>
EngineCallHandle OnlineCall(EngineError* error, const Work& work) {
  return ShortCall(error, [&](Service& service) {
    service.RequireOnline();
    work(service);
  });
}

template <typename List>
auto At(const List& list, int32_t index) {
  Require(index >= 0 && index < std::ssize(list), EngineCode::kBadArgument,
          "The index is out of range.");
  return list[index];
}

// Writes the ids of a list of records.
template <typename Records>
void WriteIds(const Records& records, int32_t* ids, uint32_t capacity) {
  Require(capacity >= std::ranges::size(records), EngineCode::kBadArgument,
          "The buffer is too small.");
  for (const auto& record : records) {
    *ids++ = record.id;
  }
}

// The buffer size that holds a text of every record, of the length that `size` tells.
template <typename Records, typename Size>
uint32_t GetBufferSize(const Records& records, const Size& size) {
  std::size_t longest = 0;
  for (const auto& record : records) {
    longest = std::max(longest, std::invoke(size, record));
  }
  return static_cast<uint32_t>(longest + 1);
}

// A path is never cut.
inline void WritePath(char* buffer, const std::string& path) {
  Require(path.size() < kEnginePathSize, EngineCode::kBadArgument, "The path is too long.");
  WriteText(buffer, kEnginePathSize, path);
}

}  // namespace engine
