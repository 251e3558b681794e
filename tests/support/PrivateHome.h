#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

// A fresh home folder for the life of this object. HOME and the XDG variables point into it, and
// its data folder is the current folder and "TovekInstallPath", as after the launcher has run.
// `main` gives every test one.
class PrivateHome {
 public:
  PrivateHome();
  ~PrivateHome();
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;

 private:
  std::filesystem::path root_;
};

// Moves the data folder, as the user's XDG_DATA_HOME may, to a path of at least `length`
// characters inside the home, and makes it the current folder and "TovekInstallPath".
void MoveDataFolderDeep(std::size_t length);

// The running test's home, and the client's data folder inside it.
std::filesystem::path HomeFolder();
std::filesystem::path DataFolder();

// The staged client of this build.
std::filesystem::path ClientFolder();

// Writes a file, making its folders; a relative path lies in the data folder.
void WriteFile(const std::filesystem::path& path, std::string_view content);

// A file's content; empty when there is no such file.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace test
