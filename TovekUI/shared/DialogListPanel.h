#pragma once

#include "skarl2/controls/lists/ListPanel.h"

// A list that Tab can leave even while it is empty, when a plain one swallows every key.
class CDialogListPanel : public skarl2::ListPanel {
 public:
  using ListPanel::ListPanel;

 protected:
  // skarl2::ListPanel:
  void OnKeyCodeTyped(skarl2::KeyCode code) override {
    if (code == skarl2::KeyCode::kTab) return Panel::OnKeyCodeTyped(code);
    ListPanel::OnKeyCodeTyped(code);
  }
};
