#pragma once

#include "TovekUI/accounts/purchase/PurchasePage.h"

namespace skarl2 {
class ComboBox;
}

// A page with the entries of a postal address.
class CAddressPage : public CPurchasePage {
 protected:
  using CPurchasePage::CPurchasePage;

  // Whether the entries make an address in that country. If not, the user is told.
  bool ConfirmAddress(std::string_view country);
  // "-" when the entry is empty.
  std::string GetStateOrDash() const;
};

// Takes the billing address, from which follow the tax, the cost of shipping and so the total.
class CPurchaseSubBillingInfo : public CAddressPage {
 public:
  explicit CPurchaseSubBillingInfo(CPurchaseWizard& wizard);

  // CAddressPage:
  void OnDisplay() override;
  bool ConfirmNext() override;

 private:
  float GetTaxRate(std::string_view country) const;
  void StoreCosts(std::string_view country);

  skarl2::ComboBox* countryCombo_;  // Owned by this panel. An item's user data is its tax rate.
};

// Takes the address to which goods are sent, which lies in the billing country.
class CPurchaseSubShippingInfo : public CAddressPage {
 public:
  explicit CPurchaseSubShippingInfo(CPurchaseWizard& wizard);

  // CAddressPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  bool ShouldDisplay() override { return ShipsGoods(); }
  void OnDisplayAsNext() override;
  void OnDisplay() override;
  bool ConfirmNext() override;

 private:
  void OnSameAddressChecked(bool same);
};
