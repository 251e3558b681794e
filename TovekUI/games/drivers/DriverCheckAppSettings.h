#pragma once

#include <array>
#include <cstddef>

#include "TovekUI/games/drivers/IVideoDriverManager.h"

// What the user has answered to one game's driver warnings. Every change goes to the registry.
class DriverCheckAppSettings {
 public:
  // What the answers were given for.
  struct Subject {
    int tableChecksum = 0;
    int vendorId = 0;
    int deviceId = 0;

    bool operator==(const Subject&) const = default;
  };

  explicit DriverCheckAppSettings(int appId);

  // Another subject makes it forget all answers.
  void SetSubject(const Subject& subject);

  bool IsWarningOff(DriverWarningKind kind) const;
  // False when the answer cannot be saved.
  bool SetWarningOff(DriverWarningKind kind, bool off);
  bool IsUploaded() const { return flags_[kUploaded]; }
  void SetUploaded(bool uploaded) { SetFlag(kUploaded, uploaded); }

 private:
  // The flags before this one are numbered as DriverWarningKind.
  static constexpr std::size_t kUploaded = 3;
  static constexpr std::array kFlagNames = {"nowarnifunsupported", "nowarnifunknown",
                                            "nowarnifoutdated", "unknowninfouploaded"};

  bool SetFlag(std::size_t flag, bool value);
  bool Save() const;

  int appId_;
  Subject subject_;
  std::array<bool, kFlagNames.size()> flags_{};
};
