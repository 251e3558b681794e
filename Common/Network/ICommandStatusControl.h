#pragma once

namespace common {

// How a caller follows a socket operation and stops it. Called on the thread of the operation.
class ICommandStatusControl {
 public:
  virtual ~ICommandStatusControl() = default;

  virtual bool IsAbortRequested() = 0;

  // A step found nothing to do.
  virtual void OnWouldBlock() = 0;

  // A step moved bytes, or completed a connect or a shutdown.
  virtual void OnProgress() = 0;
};

}  // namespace common
