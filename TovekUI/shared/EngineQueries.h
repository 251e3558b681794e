#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Room for a text that the engine writes, terminated whatever the engine does.
class EngineTextBuffer {
 public:
  static constexpr uint32_t kRoomySize = 1024;

  explicit EngineTextBuffer(uint32_t size = kRoomySize) : bytes_(size, '\0') {}

  char* GetData() { return bytes_.data(); }
  uint32_t GetSize() const { return static_cast<uint32_t>(bytes_.size()); }
  std::string GetText() const { return bytes_.c_str(); }

 private:
  std::string bytes_;
};

// Where the caches lie; empty when the engine cannot tell.
std::string GetCacheFolder();

// The name of the user who is logged in.
std::optional<std::string> GetLoggedInUser();

// That user's contact address. Empty after a failure, which is reported.
std::string GetCurrentEmailAddress();
