#pragma once

#include <functional>

#include "TovekUI/shared/ChoiceDialog.h"

// Asks before a pre-load is stopped and its files are deleted, and then tells its parent, the
// pre-load dialog. It is modal from the start.
class CDeleteCacheDialog : public CChoiceDialog {
 public:
  CDeleteCacheDialog(skarl2::Panel& preloadDialog, int appId, std::function<void()> onDeleted);

  // CChoiceDialog:
  void OnCommand(std::string_view command) override;

 private:
  void StopAndDelete();

  std::function<void()> onDeleted_;
  int appId_;
};
