#pragma once

#include <span>
#include <string>

namespace launcher {

enum class HandOver { kNoClientRuns, kHandedOver, kFailed };

// Gives the arguments, without any log-in words, to the client that is running. When they cannot
// be given, the user has been told what failed.
HandOver HandOverToRunningClient(std::span<const std::string> arguments);

}  // namespace launcher
