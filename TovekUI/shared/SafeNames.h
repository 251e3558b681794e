#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names that come from the service, from a mod or from another module, on their way into a path or
// a command line.

// Whether the name is one step of a file or registry path, and leads nowhere else.
bool IsSafeName(std::string_view name);

// The name without colons, separators, quotes and control characters. It is empty or safe.
std::string MakeSafeName(std::string_view name);

// Whether the path is the folder or lies below it, by whole steps, with either slash and in any
// case. An empty folder holds nothing.
bool IsInsideFolder(std::string_view path, std::string_view folder);

// "-game" and the folder of a mod, quoted when it has blanks. Nothing for a name that is not safe.
std::optional<std::string> MakeModArguments(std::string_view modFolder);
