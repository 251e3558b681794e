#include "TovekUI/accounts/purchase/AddressPages.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/text/ComboBox.h"

using skarl2::KeyValues;

namespace {

constexpr char kAddressIncomplete[] = "#Tovek_PurchaseAddressInfoInvalid";
constexpr int kCountryLines = 14;
constexpr std::size_t kStateCodeLength = 2;
constexpr std::size_t kZipCodeLength = 5;

// Empty when the file is missing.
skarl2::KeyValuesPtr LoadTaxRates() {
  auto rates = skarl2::MakeKeyValues("taxrates");
  rates->LoadFromFile(*skarl2::GetFileSystem(), "Tovek/Cached/CountryList.qdf", "PLATFORM");
  return rates;
}

}  // namespace

bool CAddressPage::ConfirmAddress(std::string_view country) {
  const auto lengthOf = [this](std::string_view entry) {
    return text::CountCharacters(GetControlString(entry));
  };
  if (country.empty() || lengthOf("AddressEntry") == 0 || lengthOf("CityEntry") == 0 ||
      lengthOf("PostCodeEntry") == 0) {
    return Refuse(kAddressIncomplete);
  }
  if (!IsUnitedStates(country)) return true;
  if (lengthOf("StateEntry") != kStateCodeLength) return Refuse("#Tovek_PurchaseStateInfoInvalid");
  return lengthOf("PostCodeEntry") == kZipCodeLength || Refuse("#Tovek_PurchaseZipCodeInfoInvalid");
}

std::string CAddressPage::GetStateOrDash() const {
  const std::string state = GetControlString("StateEntry");
  return state.empty() ? "-" : state;
}

CPurchaseSubBillingInfo::CPurchaseSubBillingInfo(CPurchaseWizard& wizard)
    : CAddressPage(wizard, "PurchaseSubBillingInfo", "PurchaseSubShippingInfo"),
      countryCombo_(new skarl2::ComboBox(this, "CountryCombo", kCountryLines, /*editable=*/false)) {
  const skarl2::KeyValuesPtr rates = LoadTaxRates();
  for (const KeyValues& country : rates->FindKey("countries", /*create=*/true)->SubKeys())
    countryCombo_->AddItem(country.GetName(), &country);
  countryCombo_->ActivateItemByRow(0);
  LoadPageLayout();
}

void CPurchaseSubBillingInfo::OnDisplay() {
  CAddressPage::OnDisplay();
  SetControlVisible("PhoneNumberLabel", ShipsGoods());
  SetControlVisible("PhoneNumberEntry", ShipsGoods());
}

bool CPurchaseSubBillingInfo::ConfirmNext() {
  const std::string country = GetControlString("CountryCombo");
  if (!ConfirmAddress(country)) return false;
  if (GetControlInt("CheckButton1") == 0) {
    return Refuse("#Tovek_CountryLivedNotSameAsBillingAddress");
  }
  StoreCosts(country);
  KeyValues& data = *GetWizardData();
  data.SetString("Address", GetControlString("AddressEntry"));
  data.SetString("City", GetControlString("CityEntry"));
  data.SetString("State", GetStateOrDash());
  data.SetString("PostCode", GetControlString("PostCodeEntry"));
  data.SetString("Country", country);
  data.SetString("PhoneNumber", GetControlString("PhoneNumberEntry"));
  return true;
}

float CPurchaseSubBillingInfo::GetTaxRate(std::string_view country) const {
  if (IsUnitedStates(country) && text::StartsWithNoCase(GetControlString("StateEntry"), "WA")) {
    return LoadTaxRates()->GetFloat("states/WA");
  }
  const KeyValues* rate = countryCombo_->GetActiveItemUserData();
  return rate ? rate->GetFloat() : 0;
}

void CPurchaseSubBillingInfo::StoreCosts(std::string_view country) {
  KeyValues& data = *GetWizardData();
  const int cost = data.GetInt("DiscountedCostInCents");
  const float rate = GetTaxRate(country);
  const int tax = ComputeTax(cost, rate);
  const int shipping = CDialogManager::GetShippingCost(GetSubscriptionId(), country);
  data.SetInt("ShippingCostInCents", shipping);
  data.SetInt("TotalTaxInCents", tax);
  data.SetInt("TotalCostInCents", cost + tax + shipping);
  data.SetFloat("TaxRate", rate);
}

CPurchaseSubShippingInfo::CPurchaseSubShippingInfo(CPurchaseWizard& wizard)
    : CAddressPage(wizard, "PurchaseSubShippingInfo", "PurchaseSubBillingInfoReview") {
  LoadPageLayout();
}

const skarl2::ClassMessageMap& CPurchaseSubShippingInfo::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CPurchaseSubShippingInfo", CAddressPage::GetMessageMap(),
      {{"CheckButtonChecked", &CPurchaseSubShippingInfo::OnSameAddressChecked, "state"}});
  return map;
}

void CPurchaseSubShippingInfo::OnDisplayAsNext() {
  if (auto* check = FindChild<skarl2::CheckButton>("ShippingCheck")) check->SetSelected(false);
}

void CPurchaseSubShippingInfo::OnDisplay() {
  CAddressPage::OnDisplay();
  SetPlainText("CountryEntry", GetWizardData()->GetString("Country"));
}

void CPurchaseSubShippingInfo::OnSameAddressChecked(bool same) {
  constexpr std::pair<std::string_view, std::string_view> kBillingKeys[] = {
      {"NameEntry", "CardHolderName"}, {"AddressEntry", "Address"},   {"CityEntry", "City"},
      {"StateEntry", "State"},         {"PostCodeEntry", "PostCode"},
  };
  const KeyValues* data = GetWizardData();
  for (const auto& [entry, key] : kBillingKeys) {
    SetPlainText(entry, same && data ? data->GetString(key) : "");
    SetControlEnabled(entry, !same);
  }
}

bool CPurchaseSubShippingInfo::ConfirmNext() {
  KeyValues& data = *GetWizardData();
  const std::string name = GetControlString("NameEntry");
  if (name.empty()) return Refuse(kAddressIncomplete);
  if (!ConfirmAddress(data.GetString("Country"))) return false;
  data.SetString("ShippingName", name);
  data.SetString("ShippingAddress", GetControlString("AddressEntry"));
  data.SetString("ShippingCity", GetControlString("CityEntry"));
  data.SetString("ShippingState", GetStateOrDash());
  data.SetString("ShippingZip", GetControlString("PostCodeEntry"));
  return true;
}
