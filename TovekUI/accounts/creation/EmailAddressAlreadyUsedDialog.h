#pragma once

#include "TovekUI/shared/ChoiceDialog.h"

// Asks what to do about an address that other accounts use. It sends the page "NextButton",
// "CancelNextButton" or "CloseAndGoToResetPassword".
class CEmailAddressAlreadyUsedDialog : public CChoiceDialog {
 public:
  explicit CEmailAddressAlreadyUsedDialog(skarl2::Panel* page);

  // CChoiceDialog:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // CChoiceDialog:
  void OnCommand(std::string_view command) override;

  void Answer(std::string_view message);
};
