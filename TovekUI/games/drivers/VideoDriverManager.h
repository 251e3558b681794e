#pragma once

#include <map>
#include <optional>

#include "TovekUI/games/drivers/DriverCheckAppSettings.h"
#include "TovekUI/games/drivers/IVideoDriverManager.h"
#include "TovekUI/games/drivers/VideoAdapterInfo.h"
#include "skarl2/controls/core/PanelHandle.h"
#include "skarl2/controls/data/KeyValues.h"

class CDriverUpdatePageDialog;

// Checks the DirectX version, and looks the video adapter up in the driver table that comes with a
// game: "Tovek/DriverCheck/<app id>/dxsupport.cfg".
class CVideoDriverManager final : public IVideoDriverManager {
 public:
  // IVideoDriverManager:
  bool CheckVideoDriver(const CGameInfo& game, std::string_view arguments) override;
  bool SetNoWarning(int appId, DriverWarningKind kind, bool noWarning) override;
  bool NeedsDriverInfoUpload(int appId) override;
  void SetDriverInfoUploaded(int appId, bool uploaded) override;

 private:
  bool ProbeOnce();
  DriverCheckAppSettings& GetSettings(int appId);
  // Null when the game has none.
  skarl2::KeyValuesPtr LoadTable(int appId);
  // False when the page is not shown after all.
  bool Warn(DriverWarningKind kind, const CGameInfo& game, std::string_view arguments);

  bool probed_ = false;
  std::optional<VideoAdapterInfo> adapter_;
  std::map<int, DriverCheckAppSettings> settings_;
  skarl2::HandleTo<CDriverUpdatePageDialog> page_;
};

CVideoDriverManager& GetVideoDriverManager();
