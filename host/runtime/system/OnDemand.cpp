/*
 * Loads the extras library on the first call and remembers the outcome, so a missing factory gives
 * null on later calls too.
 */
#include "host/os/processes/Library.h"
#include "host/runtime/extras/Extras.h"

namespace skarl2::runtime {

Extras* GetExtras() {
  static Extras* const extras = []() -> Extras* {
    // Static like the object, so that the library stays held after the lambda returns.
    static const os::Library library = os::Library::Load("bin/skarl2_extras.so");
    const auto create = library.FindExport<ExtrasFactory>(kExtrasExportName);
    return create ? create() : nullptr;
  }();
  return extras;
}

}  // namespace skarl2::runtime
