#pragma once

#include "Interfaces/runtime/IKeyValuesSystem.h"

namespace skarl2 {

// The one IKeyValuesSystem of the process. It is built on first use and never destroyed, so static
// objects may use it.
IKeyValuesSystem& ProcessKeyValuesSystem();

}  // namespace skarl2
