#include "TovekUI/shared/PendingEngineCall.h"

#include <algorithm>
#include <utility>

#include "TovekUI/shared/Client.h"

EngineError PendingEngineCall::Poll() {
  if (!IsPending()) return EngineError::From(EngineCode::kBadHandle, "No call is pending.");
  if (IsEngineShutDown()) return EngineError::From(EngineCode::kRunning);

  EngineCallProgress progress;
  EngineError error;
  const bool ended = TovekProcessCall(handle_, &progress, &error);
  progress_.reset();
  if (progress.hasProgress) {
    progress_ =
        std::min(1.0f, static_cast<float>(progress.scaledPercent) / EngineCallProgress::kComplete);
  }
  if (ended) return Ended(error);
  if (!error.Failed()) return EngineError::From(EngineCode::kRunning);
  Abort();
  return error;
}

EngineError PendingEngineCall::Wait(EngineBlockingMode mode) {
  if (IsPending() && IsEngineShutDown()) return Ended(ShutDownError());
  EngineError error;
  if (IsPending()) TovekBlockingCall(handle_, mode, &error);
  return Ended(error);
}

EngineError PendingEngineCall::Abort() {
  EngineError error;
  const EngineCallHandle handle = std::exchange(handle_, kNoEngineCall);
  // The shutdown has ended every call.
  if (handle != kNoEngineCall && !IsEngineShutDown()) TovekAbortCall(handle, &error);
  return error;
}

bool PendingEngineCall::IsEngineShutDown() {
  return GetClient().IsEngineShutDown();
}

EngineError PendingEngineCall::ShutDownError() {
  return EngineError::From(EngineCode::kUnknown, "The engine has been shut down.");
}

EngineError PendingEngineCall::Started(const EngineError& error) {
  progress_.reset();
  if (error.Failed()) {
    Abort();
    return error;
  }
  if (!IsPending()) return EngineError::From(EngineCode::kUnknown, "The call did not start.");
  return EngineError::From(EngineCode::kRunning);
}

EngineError PendingEngineCall::Ended(const EngineError& error) {
  handle_ = kNoEngineCall;
  if (error.IsRunning()) {
    return EngineError::From(EngineCode::kUnknown, "The call ended without a result.");
  }
  return error.Succeeded() ? EngineError() : error;
}
