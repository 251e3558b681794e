#pragma once

#include <span>
#include <string>

namespace launcher {

// Gives the arguments, without any log-in words, to the client that is running. False when there
// is none.
bool HandOverToRunningClient(std::span<const std::string> arguments);

}  // namespace launcher
