#pragma once

#include "skarl2/controls/windows/Frame.h"

// Says that the client goes on running behind its tray icon.
class CNotifyTrayHintDialog : public skarl2::Frame {
 public:
  CNotifyTrayHintDialog();

 private:
  // skarl2::Frame:
  void OnClose() override;
};
