#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

// Asks at start-up whether to go on offline, to try again or to quit. Closing it goes on.
class CUseOfflineModeDialog : public skarl2::Frame {
 public:
  explicit CUseOfflineModeDialog(skarl2::Panel* parent);

  bool IsRetryChosen() const { return retryChosen_; }
  bool IsQuitChosen() const { return quitChosen_; }

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CUseOfflineModeDialog> kCommands[];

  bool retryChosen_ = false;
  bool quitChosen_ = false;
};
