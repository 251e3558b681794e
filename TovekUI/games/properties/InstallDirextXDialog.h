#pragma once

#include "skarl2/controls/windows/Frame.h"

// Says that the game of the dialog variable "game" needs a newer DirectX. It deletes itself when it
// closes.
class CInstallDirextXDialog : public skarl2::Frame {
 public:
  explicit CInstallDirextXDialog(skarl2::Panel* parent);
};
