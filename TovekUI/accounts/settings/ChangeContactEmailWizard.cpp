#include "TovekUI/accounts/settings/ChangeContactEmailWizard.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/SlowRequest.h"
#include "TovekUI/shared/WizardPage.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/text/TextEntry.h"

namespace {

constexpr skarl2::Size kSize = {380, 320};
constexpr double kRequestDelaySeconds = 5;
constexpr std::string_view kIntroPage = "SubChangeContactEmailIntro";
constexpr std::string_view kValidatedPage = "SubChangeContactEmailValidated";
constexpr std::string_view kAddressKey = "email";
constexpr std::string_view kErrorTitle = "#Tovek_ChangeContactEmailError_Title";

// Takes the new address twice and sends it.
class CSubChangeContactEmailIntro : public CWizardPage {
 public:
  explicit CSubChangeContactEmailIntro(skarl2::Panel* wizard)
      : CWizardPage(wizard, kIntroPage, kValidatedPage) {
    LoadLayout();
  }

  // CWizardPage:
  const skarl2::ClassMessageMap& GetMessageMap() const override {
    static const auto& map = skarl2::DefineMessageMap(
        "CSubChangeContactEmailIntro", CWizardPage::GetMessageMap(),
        {{skarl2::msg::kTextChanged, &CSubChangeContactEmailIntro::OnTextChanged}});
    return map;
  }

  bool ConfirmNext() override {
    if (request_.TakeDone()) return true;
    if (const std::optional<std::string_view> objection = FindObjection()) {
      ShowBox(kErrorTitle, *objection, this);
      return false;
    }
    request_.Schedule({.delaySeconds = kRequestDelaySeconds,
                       .text = "#Tovek_ChangeContactEmail_Working",
                       .modal = true});
    skarl2::GetSkarl()->AddTickSignal(GetRuntimePanel());
    return false;
  }

 private:
  // CWizardPage:
  void PerformLayout() override {
    CWizardPage::PerformLayout();
    if (!request_.IsActive())
      EnableOnly({.next = !addressEntry_->GetText().empty(), .cancel = true});
  }

  void OnTick() override {
    if (request_.TakeDue()) SendAddress();
  }

  void OnTextChanged() { InvalidateLayout(); }

  std::optional<std::string_view> FindObjection() const {
    const std::string address = addressEntry_->GetText();
    if (!text::EqualsNoCase(address, confirmEntry_->GetText()))
      return "#Tovek_ChangeContactEmailError_MismatchedEmails";
    if (!IsUsableEmailAddress(address)) return "#Tovek_ChangeContactEmailError_InvalidEmail";
    if (text::EqualsNoCase(address, GetCurrentEmailAddress()))
      return "#Tovek_ChangeContactEmailError_SameEmail";
    return std::nullopt;
  }

  void SendAddress() {
    const std::string address = addressEntry_->GetText();
    const EngineError error =
        PendingEngineCall::Run(EngineBlockingMode::kShared, TovekChangeEmailAddress, address);
    // Before the report, so that whatever that opens finds the wizard in front.
    request_.End();
    InvalidateLayout();
    if (ReportEngineError(error, kReportWithRelogin)) {
      GetWizardData()->SetString(kAddressKey, address);
      request_.EndAndMoveOn();
    } else if (error.code != EngineCode::kTicketExpired) {
      ShowBox(kErrorTitle, "#Tovek_ChangeContactEmailError_TovekNotAvailable");
    }
  }

  // Owned by this panel.
  skarl2::TextEntry* addressEntry_ = new skarl2::TextEntry(this, "EmailAddressEntry");
  skarl2::TextEntry* confirmEntry_ = new skarl2::TextEntry(this, "ConfirmEmailAddressEntry");
  SlowRequest request_{*this};
};

// Shows the address that the account now has.
class CSubChangeContactEmailValidated : public CWizardPage {
 public:
  explicit CSubChangeContactEmailValidated(skarl2::Panel* wizard)
      : CWizardPage(wizard, kValidatedPage) {
    LoadLayout();
  }

  // CWizardPage:
  void OnDisplay() override {
    EnableOnly({.finish = true});
    SetPlainText("EmailAddressLabel", GetWizardData()->GetString(kAddressKey));
  }
};

}  // namespace

CChangeContactEmailWizard::CChangeContactEmailWizard(skarl2::Panel* parent)
    : WizardPanel(parent, "ChangeContactEmailWizard") {
  SetTitle("#Tovek_ChangeContactEmailWizard_Title");
  SetSize(kSize.wide, kSize.tall);
  new CSubChangeContactEmailIntro(this);
  new CSubChangeContactEmailValidated(this);
}

void CChangeContactEmailWizard::Start() {
  MoveToCenterOfScreen();
  Run(GetSubPanelByName(kIntroPage));
}

void CChangeContactEmailWizard::OnFinishButton() {
  WizardPanel::OnFinishButton();
  if (Panel* parent = GetParent()) parent->InvalidateLayout();
}
