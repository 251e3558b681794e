#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Interfaces/filesystem/IFileSystem.h"

// Files for a reader that only reads: a program says what `ReadFile` gives. Every file exists, and
// nothing can be written.
class ReadOnlyFiles : public skarl2::IFileSystem {
 public:
  void Init() override {}
  void Shutdown() override {}
  void AddSearchPath(std::string_view, std::string_view) override {}
  bool WriteFile(std::string_view, std::string_view, std::string_view,
                 skarl2::FileAccess) override {
    return false;
  }
  bool RemoveFile(std::string_view, std::string_view) override { return false; }
  bool CreateDirHierarchy(std::string_view, std::string_view) override { return false; }
  bool FileExists(std::string_view, std::string_view) const override { return true; }
  std::vector<skarl2::FoundFile> FindFiles(std::string_view, std::string_view) const override {
    return {};
  }
  std::optional<std::string> GetLocalPath(std::string_view, std::string_view) const override {
    return std::nullopt;
  }
};
