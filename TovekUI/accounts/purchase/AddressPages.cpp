#include "TovekUI/accounts/purchase/AddressPages.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/Billing.h"
#include "TovekUI/accounts/purchase/PurchaseKeys.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/ComboBox.h"

using skarl2::KeyValues;
using namespace purchase_key;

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
  const std::pair<std::string_view, std::size_t> kEntries[] = {
      {"Address", billing_room::kAddress},
      {"City", billing_room::kCity},
      {"State", billing_room::kState},
      {"PostCode", billing_room::kPostCode},
  };
  for (const auto& [entry, room] : kEntries) {
    const std::string label = "#Tovek_Purchase_" + std::string(entry);
    if (!ConfirmFits(GetControlString(std::string(entry) + "Entry"), room, label)) return false;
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
  LoadLayout();
}

void CPurchaseSubBillingInfo::OnDisplay() {
  CAddressPage::OnDisplay();
  SetControlVisible("PhoneNumberLabel", ShipsGoods());
  SetControlVisible("PhoneNumberEntry", ShipsGoods());
}

bool CPurchaseSubBillingInfo::ConfirmNext() {
  const std::string country = GetControlString("CountryCombo");
  if (!ConfirmAddress(country) ||
      !ConfirmFits(GetControlString("PhoneNumberEntry"), billing_room::kPhoneNumber,
                   "#Tovek_Purchase_Phone")) {
    return false;
  }
  if (GetControlInt("CheckButton1") == 0) {
    return Refuse("#Tovek_CountryLivedNotSameAsBillingAddress");
  }
  StoreCosts(country);
  KeyValues& data = *GetWizardData();
  data.SetString(kAddress, GetControlString("AddressEntry"));
  data.SetString(kCity, GetControlString("CityEntry"));
  data.SetString(kState, GetStateOrDash());
  data.SetString(kPostCode, GetControlString("PostCodeEntry"));
  data.SetString(kCountry, country);
  data.SetString(kPhoneNumber, GetControlString("PhoneNumberEntry"));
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
  const int cost = data.GetInt(kCost);
  const float rate = GetTaxRate(country);
  const int tax = ComputeTax(cost, rate);
  const int shipping = GetShippingCost(GetSubscriptionId(), country);
  data.SetInt(kShippingCost, shipping);
  data.SetInt(kTax, tax);
  data.SetInt(kTotalCost, cost + tax + shipping);
  data.SetFloat(kTaxRate, rate);
}

CPurchaseSubShippingInfo::CPurchaseSubShippingInfo(CPurchaseWizard& wizard)
    : CAddressPage(wizard, "PurchaseSubShippingInfo", "PurchaseSubBillingInfoReview") {
  LoadLayout();
}

const skarl2::ClassMessageMap& CPurchaseSubShippingInfo::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CPurchaseSubShippingInfo", CAddressPage::GetMessageMap(),
      {{skarl2::msg::kCheckButtonChecked, &CPurchaseSubShippingInfo::OnSameAddressChecked,
        skarl2::key::kState}});
  return map;
}

void CPurchaseSubShippingInfo::OnDisplayAsNext() {
  if (auto* check = FindChild<skarl2::CheckButton>("ShippingCheck")) check->SetSelected(false);
}

void CPurchaseSubShippingInfo::OnDisplay() {
  CAddressPage::OnDisplay();
  SetPlainText("CountryEntry", GetWizardData()->GetString(kCountry));
}

void CPurchaseSubShippingInfo::OnSameAddressChecked(bool same) {
  constexpr std::pair<std::string_view, std::string_view> kBillingKeys[] = {
      {"NameEntry", kCardHolderName}, {"AddressEntry", kAddress},   {"CityEntry", kCity},
      {"StateEntry", kState},         {"PostCodeEntry", kPostCode},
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
  if (!ConfirmAddress(data.GetString(kCountry)) ||
      !ConfirmFits(name, billing_room::kName, "#Tovek_Purchase_Name")) {
    return false;
  }
  data.SetString(kShippingName, name);
  data.SetString(kShippingAddress, GetControlString("AddressEntry"));
  data.SetString(kShippingCity, GetControlString("CityEntry"));
  data.SetString(kShippingState, GetStateOrDash());
  data.SetString(kShippingPostCode, GetControlString("PostCodeEntry"));
  return true;
}
