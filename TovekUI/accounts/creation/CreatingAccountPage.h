#pragma once

#include "TovekUI/accounts/creation/CreationPage.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/SlowRequest.h"

// Creates the account, logs in with it and subscribes it, one call after the other. Then it signals
// "LoginSuccess" and turns the page. A failure before the account exists lets the user go back and
// change what was typed; one after it keeps the page, and Next tries again from the step that
// failed.
class CSubPanelWelcomeCreatingAccount : public CWizardPage {
 public:
  explicit CSubPanelWelcomeCreatingAccount(skarl2::Panel* wizard);

  // CWizardPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // CWizardPage:
  void OnDisplayAsNext() override;
  void OnDisplay() override { UpdateButtons(); }
  bool ShouldDisplay() override;
  bool ConfirmNext() override;
  void OnTick() override;

  void ShowProgress();
  void PollCreation();
  void StartLogin();
  void PollLogin();
  void StartSubscription();
  void PollSubscription();
  void FinishCreation();
  void OnAllowProgress();

  bool CheckStart(const EngineError& error);  // Shows the failure, if it is one.
  // A box of the description, unless the reporter has shown one of its own.
  void ShowFailure(const EngineError& error);
  void ShowFailure(std::string_view text);
  void EndInFailure();  // With no box of its own.
  void UpdateButtons();
  std::string GetValue(std::string_view key) const;

  SlowRequest progress_{*this};
  bool created_ = false;   // The account exists.
  bool loggedIn_ = false;  // And the log-in with it has succeeded.
  bool failed_ = false;
  bool nameWasFree_ = false;  // The engine writes it, so it outlives `creation_`.
  PendingEngineCall creation_;
  PendingEngineCall login_;
  PendingEngineCall subscription_;
};
