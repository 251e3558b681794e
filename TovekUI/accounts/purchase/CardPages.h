#pragma once

#include <cstddef>

#include "Interfaces/engine/PurchaseRecords.h"
#include "Interfaces/runtime/ISystem.h"
#include "TovekUI/accounts/purchase/PurchasePage.h"

// Takes the card's type, number and expiry date. The type decides which page follows.
class CPurchaseSubCreditCardInfo : public CPurchasePage {
 public:
  explicit CPurchaseSubCreditCardInfo(CPurchaseWizard& wizard);

  // CPurchasePage:
  bool ConfirmNext() override;
  skarl2::WizardSubPanel* GetNextSubPanel() override;

 private:
  void CreateCombos();

  skarl2::Date today_;
  CardType cardType_ = CardType::kNone;  // Of the last number that was accepted.
};

// Takes a security code of one length.
class CSecurityCodePage : public CPurchasePage {
 public:
  // CPurchasePage:
  bool ConfirmNext() override;

 protected:
  CSecurityCodePage(CPurchaseWizard& wizard, std::string_view name, std::size_t codeLength,
                    std::string_view refusal);

 private:
  std::size_t codeLength_;
  std::string refusal_;
};

class CPurchaseSubCreditCardCVV2 : public CSecurityCodePage {
 public:
  explicit CPurchaseSubCreditCardCVV2(CPurchaseWizard& wizard);
};

class CPurchaseSubCreditCardAmex : public CSecurityCodePage {
 public:
  explicit CPurchaseSubCreditCardAmex(CPurchaseWizard& wizard);
};

class CPurchaseSubCreditCardDiners : public CSecurityCodePage {
 public:
  explicit CPurchaseSubCreditCardDiners(CPurchaseWizard& wizard);
};
