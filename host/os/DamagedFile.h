#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace os {

// Moves a file that cannot be read to "<file>.damaged", or the first such name that is free, with
// its companions (the files whose names add a suffix to it). None when the file stays, with the
// reason in the last error.
std::optional<std::filesystem::path> SetAsideDamagedFile(
    const std::filesystem::path& file,
    std::initializer_list<std::string_view> companionSuffixes = {});

// A system box: `what` " is damaged, " `outcome`, and where it was kept. `what` says what the file
// held, as in "The file with your settings"; `outcome` what happens now, as in "so Tovek starts a
// new one".
void TellOfDamagedFile(std::string_view what, std::string_view outcome,
                       const std::filesystem::path& kept);

}  // namespace os
