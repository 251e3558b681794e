#include "TovekUI/accounts/purchase/CardPages.h"

#include <utility>

#include "Interfaces/Text.h"
#include "TovekUI/accounts/purchase/Cards.h"
#include "TovekUI/accounts/purchase/PurchaseKeys.h"
#include "skarl2/controls/text/ComboBox.h"

using skarl2::ComboBox;
using namespace purchase_key;

namespace {

using enum CardType;

constexpr CardType kOfferedCardTypes[] = {kMasterCard, kVisa, kAmericanExpress, kDiscover, kJcb};
constexpr int kComboLines = 13;
constexpr int kMonthsInYear = 12;
constexpr int kFutureYears = 10;
constexpr std::size_t kUsualCodeLength = 3;
constexpr std::size_t kAmexCodeLength = 4;

constexpr char kUsualCodePage[] = "PurchaseSubCreditCardCVV2";
constexpr char kAmexCodePage[] = "PurchaseSubCreditCardAmex";
constexpr char kDinersCodePage[] = "PurchaseSubCreditCardDiners";
constexpr char kBillingPage[] = "PurchaseSubBillingInfo";

}  // namespace

CPurchaseSubCreditCardInfo::CPurchaseSubCreditCardInfo(CPurchaseWizard& wizard)
    : CPurchasePage(wizard, "PurchaseSubCreditCardInfo"),
      today_(skarl2::GetSystem()->GetCurrentDate()) {
  CreateCombos();
  LoadLayout();
}

void CPurchaseSubCreditCardInfo::CreateCombos() {
  auto* types = new ComboBox(this, "CardTypeCombo", kComboLines, /*editable=*/false);
  for (const CardType type : kOfferedCardTypes)
    types->AddItem(GetCardTypeName(type));
  types->ActivateItemByRow(0);

  auto* months = new ComboBox(this, "ExpirationMonthCombo", kComboLines, /*editable=*/false);
  for (int month = 1; month <= kMonthsInYear; ++month)
    months->AddItem(text::Format("%02d", month));
  months->ActivateItemByRow(today_.month - 1);

  auto* years = new ComboBox(this, "ExpirationYearCombo", kComboLines, /*editable=*/false);
  for (int year = today_.year; year <= today_.year + kFutureYears; ++year)
    years->AddItem(std::to_string(year));
  years->ActivateItemByRow(0);
}

bool CPurchaseSubCreditCardInfo::ConfirmNext() {
  const std::string typeName = GetControlString("CardTypeCombo");
  const std::string month = GetControlString("ExpirationMonthCombo");
  const std::string year = GetControlString("ExpirationYearCombo");
  skarl2::KeyValues& data = *GetWizardData();
  SetKeys(data, kCardType, typeName, kExpirationMonth, month, kExpirationYear, year);
  if (std::pair(text::ParseInt(year), text::ParseInt(month)) <
      std::pair(today_.year, today_.month)) {
    return Refuse("#Tovek_CreditCardExpired");
  }

  const CardType type = FindCardType(typeName);
  const std::string number = GetControlString("CardNumberEntry");
  if (!IsValidCardNumber(type, number)) return Refuse("#Tovek_CreditCardInfoInvalid");
  cardType_ = type;
  data.SetString(kCardNumber, number);
  if (type == kJcb) data.SetString(kSecurityCode, kNoSecurityCode);
  return true;
}

skarl2::WizardSubPanel* CPurchaseSubCreditCardInfo::GetNextSubPanel() {
  switch (cardType_) {
    case kAmericanExpress:
      return GetSiblingSubPanel(kAmexCodePage);
    case kDinersClub:
      return GetSiblingSubPanel(kDinersCodePage);
    case kJcb:
      return GetSiblingSubPanel(kBillingPage);
    default:
      return GetSiblingSubPanel(kUsualCodePage);
  }
}

CSecurityCodePage::CSecurityCodePage(CPurchaseWizard& wizard, std::string_view name,
                                     std::size_t codeLength, std::string_view refusal)
    : CPurchasePage(wizard, name, kBillingPage), codeLength_(codeLength), refusal_(refusal) {
  LoadLayout();
}

bool CSecurityCodePage::ConfirmNext() {
  const std::string code = GetControlString("CVV2Entry");
  if (text::CountCharacters(code) != codeLength_) return Refuse(refusal_);
  GetWizardData()->SetString(kSecurityCode, code);
  return true;
}

CPurchaseSubCreditCardCVV2::CPurchaseSubCreditCardCVV2(CPurchaseWizard& wizard)
    : CSecurityCodePage(wizard, kUsualCodePage, kUsualCodeLength, "#Tovek_CreditCardCVV2Invalid") {}

CPurchaseSubCreditCardAmex::CPurchaseSubCreditCardAmex(CPurchaseWizard& wizard)
    : CSecurityCodePage(wizard, kAmexCodePage, kAmexCodeLength, "#Tovek_CreditCardAmexInvalid") {}

CPurchaseSubCreditCardDiners::CPurchaseSubCreditCardDiners(CPurchaseWizard& wizard)
    : CSecurityCodePage(wizard, kDinersCodePage, kUsualCodeLength,
                        "#Tovek_CreditCardDinersInvalid") {}
