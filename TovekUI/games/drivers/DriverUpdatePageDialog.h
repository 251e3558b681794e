#pragma once

#include "TovekUI/games/drivers/IVideoDriverManager.h"
#include "TovekUI/games/drivers/VideoAdapterInfo.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class CheckButton;
class Label;
class URLLabel;
}  // namespace skarl2

// Warns of an unsupported or unknown video adapter or an outdated driver, and lets the user launch
// the game all the same. Closing only hides it.
class CDriverUpdatePageDialog : public skarl2::Frame {
 public:
  CDriverUpdatePageDialog(skarl2::Panel* parent, std::string_view name);

  void ShowDriverPage(DriverWarningKind kind, const CGameInfo& game, std::string_view arguments,
                      const VideoAdapterInfo& adapter, std::string_view helpAddress);

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CDriverUpdatePageDialog> kCommands[];
  void OnTick() override;

  void ShowAdapter();
  void UploadDriverInfo();
  // Once the directory has answered.
  void UploadWhenServerFound();
  void EndUpload();
  void ContinueLaunch();

  // Owned by this panel.
  skarl2::Label* systemLabel_;
  skarl2::Label* descriptionLabel_;
  skarl2::Label* versionLabel_;
  skarl2::URLLabel* helpLink_;
  skarl2::CheckButton* suppressBox_;
  skarl2::Button* uploadButton_;

  DriverWarningKind kind_ = DriverWarningKind::kNone;
  int appId_ = 0;
  std::string arguments_;
  VideoAdapterInfo adapter_;
  bool uploading_ = false;  // While the directory is asked.
};
