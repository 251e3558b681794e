#pragma once

#include "skarl2/controls/windows/Frame.h"

// Warns that a card has just been tried without success. To go on all the same sends the command
// "ContinueProcess" to the parent. It deletes itself when it closes.
class CDuplicateCCDialog : public skarl2::Frame {
 public:
  explicit CDuplicateCCDialog(skarl2::Panel* parent);

  void DoModal();

  // skarl2::Frame:
  void OnCommand(std::string_view command) override;

 private:
  skarl2::Button* okButton_;  // Owned by this panel.
};
