#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace os {

// Moves a file that cannot be read to "<file>.damaged", or the first such name that is free, with
// its companions (the files whose names add a suffix to it). None when the file stays, with the
// reason in the last error.
std::optional<std::filesystem::path> SetAsideDamagedFile(
    const std::filesystem::path& file,
    std::initializer_list<std::string_view> companionSuffixes = {});

// What a reader does in place of a damaged file that it has set aside.
enum class DamagedFileOutcome {
  kStartsANewOne,
  kUsesTheNextOne,  // The next file of that name, such as one that came with the program.
  kGoesWithout,
};

// A file that a reader could not read, and what became of it.
struct DamagedFile {
  std::filesystem::path file;
  std::string contents;  // What it held, as "your settings"; empty where the reader cannot say.
  DamagedFileOutcome outcome = DamagedFileOutcome::kGoesWithout;
  std::filesystem::path kept;  // Where the damaged file is now.
};

// Says what happened: a line on standard error, then the handler. What is said while there is no
// handler waits for the first one, as a file may be read before the program can show anything.
void TellOfDamagedFile(const DamagedFile& damaged);

// Returns the previous handler. It may be called on any thread, one report at a time.
using DamagedFileHandler = std::function<void(const DamagedFile&)>;
DamagedFileHandler SetDamagedFileHandler(DamagedFileHandler handler);

}  // namespace os
