#pragma once

#include "skarl2/controls/wizards/WizardPanel.h"

// Greets a new user, and leads through creating an account and logging in with it. Start-up watches
// the three flags to learn what comes next.
class CWelcomeToTovekDialog : public skarl2::WizardPanel {
 public:
  CWelcomeToTovekDialog();

  void RunFromIntro();
  void RunFromCreateAccount();

  bool IsDone() const { return done_; }
  bool IsLoggedIn() const { return loggedIn_; }
  bool IsLoginRequested() const { return loginRequested_; }

  // skarl2::WizardPanel:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void OnFinishButton() override;
  void OnCancelButton() override;

 private:
  void OnLoginSuccess() { loggedIn_ = true; }
  void OnOpenLoginDialog() { loginRequested_ = true; }

  bool done_ = false;
  bool loggedIn_ = false;
  bool loginRequested_ = false;
};
