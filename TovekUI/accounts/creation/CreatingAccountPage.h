#pragma once

#include "TovekUI/accounts/creation/CreationPage.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/SlowRequest.h"

// Creates the account, logs in with it and subscribes it, one call after the other. Then it signals
// "LoginSuccess" and turns the page.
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
  void OnTick() override;

  void PollCreation();
  void StartLogin();
  void PollLogin();
  void PollSubscription();
  void FinishCreation();
  void OnAllowProgress();

  bool CheckStart(const EngineError& error);  // Shows the failure, if it is one.
  void ShowFailure(std::string_view text);
  void UpdateButtons();
  std::string GetValue(std::string_view key) const;

  SlowRequest progress_{*this};
  bool created_ = false;
  bool failed_ = false;
  bool nameWasFree_ = false;  // The engine writes it, so it outlives `creation_`.
  bool namesSaved_ = true;    // In the file of the accounts created on this machine.
  PendingEngineCall creation_;
  PendingEngineCall login_;
  PendingEngineCall subscription_;
};
