#pragma once

#include <string_view>

namespace skarl2 {

// Hands an address from a layout, a text or a server to the desktop. Only http, https, ftp, mailto,
// tovek and "www." addresses are opened, never a file or a program; false for anything else.
bool OpenAddress(std::string_view address);

}  // namespace skarl2
