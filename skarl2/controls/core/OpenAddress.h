#pragma once

#include <string_view>

namespace skarl2 {

// Hands an address from a layout, a text or a server to the desktop. Only http, https, ftp, mailto,
// tovek and "www." addresses are opened, never a file or a program; false for anything else.
// When the desktop has nothing that opens it, a box says so and the answer is false too.
bool OpenAddress(std::string_view address);

// Hands a file, folder or address to the desktop ("open" or "explore"); a box says so when nothing
// there could open it.
bool OpenOnDesktop(std::string_view target, std::string_view verb = "open");

// Shows that box; the toolkit's windows register it, before any panel exists.
using NothingOpenedReporter = void (*)(std::string_view target);
void SetNothingOpenedReporter(NothingOpenedReporter reporter);

}  // namespace skarl2
