/*
 * Runs a client's calls in two ways: a step goes forward on the thread that polls it, while work
 * is queued for one thread of the engine. Both kinds share a table by handle, from which a call
 * goes once its end is reported or it is aborted. `mutex_` is let go before a step, work or
 * delivery runs, so that none of them holds up the table.
 */
#include "host/engine/Calls.h"

#include <atomic>
#include <chrono>

#include "host/engine/EngineFailure.h"

namespace engine {

int32_t NewHandle() {
  static std::atomic<int32_t> last = 0;
  // Counts up before it answers, so the first handle is 1.
  return ++last;
}

std::recursive_mutex& ServiceMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

Calls::Calls() : thread_([this](std::stop_token stop) { RunWork(stop); }) {}

Calls::~Calls() {
  thread_.request_stop();
  thread_.join();
}

EngineCallHandle Calls::Add(CallStep step) {
  const std::lock_guard lock(mutex_);
  return calls_.emplace(NewHandle(), Call{.step = std::move(step)}).first->first;
}

EngineCallHandle Calls::Add(CallWork work) {
  const std::lock_guard lock(mutex_);
  const EngineCallHandle handle = calls_.emplace(NewHandle(), Call{}).first->first;
  queue_.emplace_back(handle, std::move(work));
  changed_.notify_all();
  return handle;
}

CallState Calls::Poll(EngineCallHandle handle) {
  std::unique_lock lock(mutex_);
  const Call& call = Get(handle);
  // Work without a result yet answers a default state, which means running.
  if (call.step) return RunStep(handle, lock);
  return call.result ? Finish(handle, lock) : CallState();
}

EngineError Calls::Wait(EngineCallHandle handle) {
  std::unique_lock lock(mutex_);
  if (!Get(handle).step) {
    // Also wakes when another thread has ended or aborted the call; `Finish` then fails with
    // kBadHandle.
    changed_.wait(lock, [&] { return !calls_.contains(handle) || calls_.at(handle).result; });
    return Finish(handle, lock).result;
  }
  // `Poll` locks this mutex itself, and it is not recursive.
  lock.unlock();
  constexpr std::chrono::milliseconds kPause(2);
  CallState state;
  while ((state = Poll(handle)).result.IsRunning()) {
    std::this_thread::sleep_for(kPause);
  }
  return state.result;
}

void Calls::Abort(EngineCallHandle handle) {
  const std::lock_guard lock(mutex_);
  Get(handle);
  calls_.erase(handle);
  // Work already under way is no longer queued: it runs on, and `RunWork` finds no entry for its
  // result.
  std::erase_if(queue_, [handle](const auto& queued) { return queued.first == handle; });
}

void Calls::AwaitWork() {
  // The engine's thread would wait for its own work to end, and so forever.
  if (std::this_thread::get_id() == thread_.get_id()) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && !working_; });
}

Calls::Call& Calls::Get(EngineCallHandle handle) {
  Require(calls_.contains(handle), EngineCode::kBadHandle, "There is no such call.");
  return calls_.at(handle);
}

CallState Calls::RunStep(EngineCallHandle handle, std::unique_lock<std::mutex>& lock) {
  // Out of the table while it runs, since the step takes the service's mutex.
  auto entry = calls_.extract(handle);
  lock.unlock();
  CallState state;
  {
    const std::lock_guard service(ServiceMutex());
    if (const EngineError error = Attempt([&] { state = entry.mapped().step(); }); error.Failed()) {
      state.result = error;
    }
  }
  lock.lock();
  // Only a running call goes back, under its old handle; an ended one is forgotten.
  if (state.result.IsRunning()) calls_.insert(std::move(entry));
  return state;
}

// Needs `lock` held and, for a known handle, a result; returns with it unlocked.
CallState Calls::Finish(EngineCallHandle handle, std::unique_lock<std::mutex>& lock) {
  Require(calls_.contains(handle), EngineCode::kBadHandle, "There is no such call.");
  Call call = std::move(calls_.at(handle));
  calls_.erase(handle);
  lock.unlock();
  CallState state{*call.result};
  if (state.result.Succeeded() && call.deliver) call.deliver();
  return state;
}

void Calls::RunWork(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (changed_.wait(lock, stop, [this] { return !queue_.empty(); })) {
    auto [handle, work] = std::move(queue_.front());
    queue_.pop_front();
    // Set before unlocking, so that `AwaitWork` never sees an empty queue while this work is still
    // to run.
    working_ = true;
    lock.unlock();
    std::function<void()> deliver;
    EngineError result;
    {
      const std::lock_guard service(ServiceMutex());
      result = Attempt([&] { deliver = work(); });
    }
    lock.lock();
    working_ = false;
    if (const auto call = calls_.find(handle); call != calls_.end()) {
      call->second.result = result;
      call->second.deliver = std::move(deliver);
    }
    changed_.notify_all();
  }
}

}  // namespace engine
