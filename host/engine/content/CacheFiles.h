#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

// Which cache files the folder of caches holds, as the last listing of it found them and as the
// engine has made and removed them since, so that an app without a file costs no look at the
// disk. What others add to the folder is seen at the next listing. Every thread may ask.
class CacheFiles {
 public:
  static constexpr std::string_view kExtension = ".tvc";

  explicit CacheFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Reads the folder once more.
  void List();
  // By the name of the cache file without its extension. False when there is no such file; true
  // when there may be one.
  bool MayExist(std::string_view name) const;
  void NoteMade(std::string_view name);
  void NoteRemoved(std::string_view name);

 private:
  void ListLocked() const;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>()(name);
    }
  };

  const std::filesystem::path folder_;
  mutable std::mutex mutex_;  // Guards the two below.
  mutable bool listed_ = false;
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};

}  // namespace engine
