#pragma once

#include <string_view>

class CGameInfo;

enum class DriverWarningKind { kUnsupported = 0, kUnknown = 1, kOutdated = 2, kNone = 3 };

// Decides before a launch whether this machine's graphics can run the game.
class IVideoDriverManager {
 public:
  // False when a window now explains the problem in place of the launch. True as well when there
  // is no telling.
  virtual bool CheckVideoDriver(const CGameInfo& game, std::string_view arguments) = 0;

  // What these record holds until the game's driver table or the adapter changes. False when the
  // answer cannot be saved.
  virtual bool SetNoWarning(int appId, DriverWarningKind kind, bool noWarning) = 0;
  virtual bool NeedsDriverInfoUpload(int appId) = 0;
  virtual void SetDriverInfoUploaded(int appId, bool uploaded) = 0;

 protected:
  ~IVideoDriverManager() = default;
};

// The client's one manager, for the windows that it opens.
IVideoDriverManager& VideoDriverChecks();
