#pragma once

#include "skarl2/controls/windows/Frame.h"

// Asks what to do about an address that other accounts use. It sends the page "NextButton",
// "CancelNextButton" or "CloseAndGoToResetPassword", and deletes itself.
class CEmailAddressAlreadyUsedDialog : public skarl2::Frame {
 public:
  explicit CEmailAddressAlreadyUsedDialog(skarl2::Panel* page);

  void DoModal();

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override;

  void Answer(std::string_view message);
};
