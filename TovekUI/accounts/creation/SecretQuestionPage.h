#pragma once

#include "TovekUI/accounts/creation/CreationPage.h"

// Asks for the question and the answer with which a forgotten password can be replaced.
class CSubPanelWelcomeCreateNewAccountSecretQuestion : public CCreationPage {
 public:
  explicit CSubPanelWelcomeCreateNewAccountSecretQuestion(skarl2::Panel* wizard);

 private:
  // CCreationPage:
  void OnDisplayAsNext() override;
  bool ConfirmNext() override;
};
