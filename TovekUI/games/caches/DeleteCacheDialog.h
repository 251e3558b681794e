#pragma once

#include "skarl2/controls/windows/Frame.h"

class CPreloadAppDialog;

// Asks before a pre-load is stopped and its files are deleted. It is modal from the start.
class CDeleteCacheDialog : public skarl2::Frame {
 public:
  CDeleteCacheDialog(CPreloadAppDialog& preloadDialog, int appId);

  // skarl2::Frame:
  void OnCommand(std::string_view command) override;

 private:
  void StopAndDelete();

  CPreloadAppDialog& preloadDialog_;  // The parent.
  int appId_;
};
