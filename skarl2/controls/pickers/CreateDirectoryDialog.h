#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {

class Button;
class TextEntry;

// Asks for the name of a new folder, and sends it under "dir" in the action signal
// "CreateDirectory". It deletes itself when it closes.
class CreateDirectoryDialog : public Frame {
 public:
  CreateDirectoryDialog(Panel* parent, std::string_view proposedName);

  // Frame:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<CreateDirectoryDialog> kCommands[];

 private:
  // Frame:
  void PerformLayout() override;

  // Owned by this panel.
  TextEntry* nameEntry_;
  Button* okButton_;
  Button* cancelButton_;
};

}  // namespace skarl2
