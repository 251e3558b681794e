#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names that come from the service, from a mod or from another module, on their way into a path or
// a command line.

// Whether the name is one step of a file or registry path, leads nowhere else and has no quotes.
bool IsSafeName(std::string_view name);

// The name without colons, separators, quotes, control characters, or dots that lead or repeat. It
// is empty or safe.
std::string MakeSafeName(std::string_view name);

// "-game" and the folder of a mod, quoted when it has blanks. Nothing for a name that is not safe.
std::optional<std::string> MakeModArguments(std::string_view modFolder);
