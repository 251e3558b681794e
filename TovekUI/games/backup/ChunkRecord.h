#pragma once

#include <optional>
#include <string>
#include <string_view>

// A piece of a cache as a backup stores it: two lengths, and a zip archive of the piece. The
// archive may be the longer of the two. None when the zip writer fails.
std::optional<std::string> MakeChunkRecord(std::string_view chunk);
