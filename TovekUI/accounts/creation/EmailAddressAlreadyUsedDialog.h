#pragma once

#include <string_view>

#include "TovekUI/shared/ChoiceDialog.h"
#include "skarl2/controls/core/Commands.h"

// The answers that the dialog sends to its page.
namespace email_answer {
inline constexpr std::string_view kUseAnyway = "NextButton";
inline constexpr std::string_view kCancel = "CancelNextButton";
inline constexpr std::string_view kFindAccount = "CloseAndGoToResetPassword";
}  // namespace email_answer

// Asks what to do about an address that other accounts use, and sends its page the answer.
class CEmailAddressAlreadyUsedDialog : public CChoiceDialog {
 public:
  explicit CEmailAddressAlreadyUsedDialog(skarl2::Panel* page);

  // CChoiceDialog:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // CChoiceDialog:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CEmailAddressAlreadyUsedDialog> kCommands[];

  void Answer(std::string_view message);
};
