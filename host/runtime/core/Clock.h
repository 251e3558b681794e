#pragma once

#include <chrono>
#include <optional>

namespace skarl2::runtime {

using Millis = std::chrono::milliseconds;

// The time since start-up: the real one, or one that tests move by hand.
class Clock {
 public:
  Millis Now() const {
    if (manualNow_) return *manualNow_;
    return kOrigin + std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now() - start_);
  }
  Millis FrameStart() const { return frameStart_; }
  bool IsManual() const { return manualNow_.has_value(); }

  void BeginFrame() {
    Advance(manualStep_);
    frameStart_ = Now();
  }

  void UseManual(Millis stepPerFrame) {
    manualNow_ = manualNow_.value_or(frameStart_);
    manualStep_ = stepPerFrame;
  }
  void UseReal() {
    start_ = std::chrono::steady_clock::now() - (Now() - kOrigin);
    manualNow_.reset();
  }
  void Advance(Millis time) {
    if (manualNow_) *manualNow_ += time;
  }

 private:
  // Callers take a time of 0 for "never".
  static constexpr Millis kOrigin{1};

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  Millis frameStart_ = kOrigin;
  std::optional<Millis> manualNow_;
  Millis manualStep_{0};
};

}  // namespace skarl2::runtime
