#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class TextEntry;
}

// Edits the arguments that are added to every launch of one game.
class CGameLaunchOptionsDialog : public skarl2::Frame {
 public:
  explicit CGameLaunchOptionsDialog(int appId);

  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CGameLaunchOptionsDialog> kCommands[];

 private:
  int appId_;
  skarl2::TextEntry* optionsEntry_;  // Owned by this panel.
};
