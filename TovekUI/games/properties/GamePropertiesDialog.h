#pragma once

#include "skarl2/controls/sheets/PropertyDialog.h"

// The window around one game's properties page. Each game keeps its own place on the screen.
class CGamePropertiesDialog : public skarl2::PropertyDialog {
 public:
  CGamePropertiesDialog(skarl2::Panel* parent, int appId);
};
