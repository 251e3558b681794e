#pragma once

#include <functional>

#include "TovekUI/shared/ChoiceDialog.h"
#include "skarl2/controls/core/Commands.h"

// Asks before a pre-load is stopped and its files are deleted, and then tells its parent, the
// pre-load dialog. It is modal from the start.
class CDeleteCacheDialog : public CChoiceDialog {
 public:
  CDeleteCacheDialog(skarl2::Panel& preloadDialog, int appId, std::function<void()> onDeleted);

  // CChoiceDialog:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CDeleteCacheDialog> kCommands[];

 private:
  void StopAndDelete();

  std::function<void()> onDeleted_;
  int appId_;
};
