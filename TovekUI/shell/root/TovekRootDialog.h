#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

// The main window when no module is chosen as the default: buttons that open the modules and the
// store front, by commands of the form "Open:<name>".
class CTovekRootDialog : public skarl2::Frame {
 public:
  CTovekRootDialog();

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  void OnClose() override;
};
