#pragma once

#include "TovekUI/shared/ChoiceDialog.h"

class CPreloadAppDialog;

// Asks before a pre-load is stopped and its files are deleted. It is modal from the start.
class CDeleteCacheDialog : public CChoiceDialog {
 public:
  CDeleteCacheDialog(CPreloadAppDialog& preloadDialog, int appId);

  // CChoiceDialog:
  void OnCommand(std::string_view command) override;

 private:
  void StopAndDelete();

  CPreloadAppDialog& preloadDialog_;  // The parent.
  int appId_;
};
