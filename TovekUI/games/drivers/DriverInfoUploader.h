#pragma once

#include "Common/Network/datagram/MsgBuffer.h"
#include "TovekUI/games/drivers/VideoAdapterInfo.h"

namespace skarl2 {
class KeyValues;
}

// Tells a statistics server about an adapter that a game's driver table lacks.
class DriverInfoUploader {
 public:
  // True when the datagram went out; no answer is awaited. May wait for the directory.
  static bool Send(int appId, const VideoAdapterInfo& adapter);

  // False when there are more entries than the report can count.
  static bool BuildEncipheredReport(common::CMsgBuffer& report, std::string_view kind,
                                    const skarl2::KeyValues& entries);
};
