#include "TovekUI/shared/PendingEngineCall.h"

#include <algorithm>
#include <utility>

EngineError PendingEngineCall::Poll() {
  if (!IsPending()) return EngineError::From(EngineCode::kBadHandle, "No call is pending.");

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
  EngineError error;
  if (IsPending()) TovekBlockingCall(handle_, mode, &error);
  return Ended(error);
}

EngineError PendingEngineCall::Abort() {
  EngineError error;
  if (IsPending()) TovekAbortCall(std::exchange(handle_, kNoEngineCall), &error);
  return error;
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
