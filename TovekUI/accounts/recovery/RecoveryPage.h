#pragma once

#include <string_view>

#include "TovekUI/shared/SlowRequest.h"
#include "TovekUI/shared/WizardPage.h"

// The names by which the pages of the forgotten-password wizard find each other.
namespace recovery_page {
inline constexpr std::string_view kResetType = "SubForgotPasswordResetType";
inline constexpr std::string_view kUserName = "SubForgotPasswordUserName";
inline constexpr std::string_view kQuestion = "SubForgotPasswordQuestion";
inline constexpr std::string_view kNewPassword = "SubForgotPasswordSetNewPassword";
inline constexpr std::string_view kIncorrect = "SubForgotPasswordIncorrect";
inline constexpr std::string_view kSuccess = "SubForgotPasswordSuccess";
inline constexpr std::string_view kAccountName = "SubForgotPasswordAccountName";
inline constexpr std::string_view kEmailAddress = "SubForgotPasswordEmailAddress";
inline constexpr std::string_view kSentEmail = "SubForgotPasswordSentEmail";
inline constexpr std::string_view kOther = "SubForgotPasswordOther";
}  // namespace recovery_page

// What those pages leave for each other in the wizard's data.
namespace recovery_key {
inline constexpr std::string_view kEmail = "Email";
inline constexpr std::string_view kHasQuestion = "secret";
inline constexpr std::string_view kQuestion = "Question";
inline constexpr std::string_view kAnswer = "Answer";
inline constexpr std::string_view kCode = "Code";
}  // namespace recovery_key

inline constexpr std::string_view kForgottenPasswordTitle = "#Tovek_ForgottenPassword_Title";

// How many seconds the last request of each kind waited. To discourage guessing, each waits longer
// than the one before it, for as long as the client runs.
struct RecoveryDelays {
  double question = 0;
  double newPassword = 0;
  double accountNames = 0;
};

RecoveryDelays& GetRecoveryDelays();

// A page whose Next sends a request to the service, after the growing delay of its kind.
class CRecoveryRequestPage : public CWizardPage {
 protected:
  CRecoveryRequestPage(skarl2::Panel* wizard, std::string_view name, double& delaySeconds,
                       std::string_view nextPageName = {});

  // Keeps what the user has entered, or refuses it.
  virtual bool TakeInput() = 0;
  // Waits for the service, and ends `request_`.
  virtual void SendRequest() = 0;

  // Says what is wrong. Always false.
  bool Refuse(std::string_view text);

  SlowRequest request_{*this};

 private:
  // CWizardPage:
  bool ConfirmNext() override;
  void OnThink() override;

  double& delaySeconds_;
};
