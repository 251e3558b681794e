#pragma once

#include "TovekUI/accounts/creation/CreationPage.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/SlowRequest.h"

// Asks for the contact address, and speaks up when other accounts use it already.
class CSubPanelWelcomeCreateNewAccountEmail : public CCreationPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccountEmail(skarl2::Panel* wizard);

  // CCreationPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // CCreationPage:
  bool ConfirmNext() override;
  void OnThink() override;

  // The answers of the already-used dialog.
  void OnNextButton();
  void OnCancelNextButton() { request_.SetDone(false); }
  void OnCloseAndGoToResetPassword();

  void StartQuery();
  void PollQuery();

  SlowRequest request_{*this};
  uint32_t accountCount_ = 0;  // The engine writes it, so it outlives `query_`.
  PendingEngineCall query_;
};
