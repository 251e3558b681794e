#include "Common/Misc/diagnostics/OutOfMemory.h"

namespace common {
namespace {

class AllocationFailure : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace

void OutOfMemoryHandler() {
  throw AllocationFailure();
}

}  // namespace common
