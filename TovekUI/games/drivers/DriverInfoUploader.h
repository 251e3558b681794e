#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Common/Network/datagram/MsgBuffer.h"
#include "TovekUI/games/drivers/VideoAdapterInfo.h"

namespace skarl2 {
class KeyValues;
}

// Tells a statistics server about an adapter that a game's driver table lacks.
class DriverInfoUploader {
 public:
  // Asks without waiting, as often as needed: nothing while the directory has not yet answered;
  // then the server for the report, empty when there is none.
  static std::optional<std::string> FindServer();
  // True when the datagram went out to the server; no answer is awaited.
  static bool Send(int appId, const VideoAdapterInfo& adapter, std::string_view server);

  // False when there are more entries than the report can count.
  static bool BuildEncipheredReport(common::CMsgBuffer& report, std::string_view kind,
                                    const skarl2::KeyValues& entries);
};
