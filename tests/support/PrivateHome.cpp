/*
 * Builds a throwaway home folder, points the environment at it and removes it again, and gives
 * tests helpers to find, read and write files. The environment variables are the shared state:
 * HomeFolder and DataFolder read them afresh on each call, so they follow a data folder that has
 * been moved.
 */
#include "tests/support/PrivateHome.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

namespace fs = std::filesystem;

namespace {

void PointAt(const char* variable, const fs::path& folder) {
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all);
  setenv(variable, folder.c_str(), /*overwrite=*/1);
}

}  // namespace

PrivateHome::PrivateHome() {
  std::string pattern = fs::temp_directory_path() / "tovek-XXXXXX";
  // mkdtemp replaces the X's in the string itself, so root_ can take the name only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  root_ = pattern;
  PointAt("HOME", root_);
  PointAt("XDG_CONFIG_HOME", root_ / ".config");
  PointAt("XDG_DATA_HOME", root_ / ".local/share");
  PointAt("XDG_RUNTIME_DIR", root_ / "run");
  // DataFolder() reads XDG_DATA_HOME, so that variable must be set before this line.
  PointAt("TovekInstallPath", DataFolder());
  fs::current_path(DataFolder());
  // A card that the sample driver table accepts, whatever this machine has.
  setenv("TOVEK_VIDEO_ADAPTER", "7A03:0001:6.14.10.7000:Oxbow Lumen", /*overwrite=*/1);
  // A directory server that refuses at once, unless the test brings a "Tovek.cfg" of its own.
  const fs::path config = root_ / "run/fallback.cfg";
  WriteFile(config, "GeneralDirectoryServer_FindServerIPAddrPorts=127.0.0.1:1\n");
  setenv("TOVEK_CLIENT_CONFIG_FILE", config.c_str(), /*overwrite=*/1);
}

PrivateHome::~PrivateHome() {
  std::error_code ignored;
  // The process leaves the folder before it is deleted, and file errors go into the error code
  // instead of being thrown from a destructor.
  fs::current_path(root_.parent_path(), ignored);
  fs::remove_all(root_, ignored);
}

void MoveDataFolderDeep(std::size_t length) {
  constexpr std::size_t kNameLength = 100;
  fs::path dataHome = HomeFolder() / ".local/share";
  // Each pass adds a slash and 100 letters: with a length of 200, a path of 40 characters becomes
  // 141 and then 242.
  while (dataHome.native().size() < length)
    dataHome /= std::string(kNameLength, 'd');
  PointAt("XDG_DATA_HOME", dataHome);
  PointAt("TovekInstallPath", DataFolder());
  fs::current_path(DataFolder());
}

fs::path HomeFolder() {
  return std::getenv("HOME");
}

fs::path DataFolder() {
  return fs::path(std::getenv("XDG_DATA_HOME")) / "tovek";
}

fs::path ClientFolder() {
  return TOVEK_CLIENT_DIR;
}

void WriteFile(const fs::path& path, std::string_view content) {
  fs::create_directories(fs::absolute(path).parent_path());
  // The flush makes a failed write show in the stream's state here, not unseen in its destructor.
  if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

std::string ReadFile(const fs::path& path) {
  std::ostringstream content;
  content << std::ifstream(path, std::ios::binary).rdbuf();
  return content.str();
}

}  // namespace test
