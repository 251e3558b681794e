#pragma once

#include <cstdint>

namespace common {

// How a caller follows the copy of a tree and stops it. Called on the copying thread.
class IFileCopyStatus {
 public:
  virtual ~IFileCopyStatus() = default;

  virtual bool IsAbortRequested() = 0;
  virtual void SetPercentDone(double percent) = 0;
};

struct FileCopyProgress {
  IFileCopyStatus& status;
  std::uint64_t totalBytes = 0;
  std::uint64_t completedBytes = 0;  // Of the files that are done.
};

}  // namespace common
