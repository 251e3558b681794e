#pragma once

#include "Interfaces/Interface.h"

// What the client asks of a server-browser module, if one is installed.
class IServerBrowser : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "ServerBrowser001";

  // The client has begun to wait for a game to be ready to launch.
  virtual void OnGamePreparing() = 0;
};
