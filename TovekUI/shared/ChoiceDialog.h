#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

// A small modal window whose buttons answer one question. The command "Cancel" closes it, and it
// deletes itself when it closes.
class CChoiceDialog : public skarl2::Frame {
 public:
  // Shows it in the middle of the screen, and returns at once.
  void DoModal();

  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CChoiceDialog> kCommands[];

 protected:
  CChoiceDialog(skarl2::Panel* parent, std::string_view name, std::string_view title);
};
