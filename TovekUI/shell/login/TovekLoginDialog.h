#pragma once

#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/windows/Frame.h"

namespace skarl2 {
class Button;
class CheckButton;
class TextEntry;
}  // namespace skarl2

// Asks for the account name and password and logs in with them.
class CTovekLoginDialog : public skarl2::Frame {
 public:
  CTovekLoginDialog();

  void SetUserName(std::string_view name);
  void SetPasswordAndLogin(std::string_view password);

  // Both are false again when the dialog is activated.
  bool IsDone() const { return done_; }
  bool IsLoggedIn() const { return loggedIn_; }

  // skarl2::Frame:
  void Activate() override;
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::Frame:
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CTovekLoginDialog> kCommands[];
  void OnTick() override;
  void PerformLayout() override;
  void OnClose() override;

  // At once, for an Enter that arrives in the same frame.
  void OnTextChanged() { InvalidateLayout(/*layoutNow=*/true); }
  void OnForgotPasswordWizardFailure();
  void OnForgotPasswordWizardSuccess(std::string_view email);

  void OnLogin();
  void OnLoginFailed(const EngineError& error);
  void OnForgotPassword();
  void OnCreateNewAccount();
  void SetControlsEnabled(bool enabled);
  void AskForPassword();

  // Owned by this panel.
  skarl2::TextEntry* passwordEntry_ = nullptr;
  skarl2::TextEntry* nameEntry_ = nullptr;
  skarl2::Button* loginButton_ = nullptr;
  skarl2::CheckButton* rememberCheck_ = nullptr;

  PendingEngineCall login_;
  bool done_ = false;
  bool loggedIn_ = false;
};
