#pragma once

#include "TovekUI/shared/ChoiceDialog.h"
#include "skarl2/controls/core/Commands.h"

// Warns that a card has just been tried without success. To go on all the same sends the command
// "ContinueProcess" to the parent.
class CDuplicateCCDialog : public CChoiceDialog {
 public:
  explicit CDuplicateCCDialog(skarl2::Panel* parent);

  // CChoiceDialog:
  void Activate() override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CDuplicateCCDialog> kCommands[];

 private:
  skarl2::Button* okButton_;  // Owned by this panel.
};
