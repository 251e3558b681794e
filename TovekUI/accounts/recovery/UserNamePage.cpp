#include "TovekUI/accounts/recovery/UserNamePage.h"

#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/wizards/WizardPanel.h"

namespace {

constexpr std::string_view kAddressEntry = "EmailEntry";

}  // namespace

CSubForgotPasswordUserName::CSubForgotPasswordUserName(skarl2::Panel* wizard,
                                                       std::string_view presetAddress)
    : CRecoveryRequestPage(wizard, recovery_page::kUserName, GetRecoveryDelays().question,
                           recovery_page::kQuestion) {
  LoadLayout("Public");
  SetPlainText(kAddressEntry, presetAddress);
}

const skarl2::ClassMessageMap& CSubForgotPasswordUserName::GetMessageMap() const {
  static const auto& map = skarl2::DefineMessageMap(
      "CSubForgotPasswordUserName", WizardSubPanel::GetMessageMap(),
      {{skarl2::msg::kTextChanged, &CSubForgotPasswordUserName::OnTextChanged}});
  return map;
}

bool CSubForgotPasswordUserName::TakeInput() {
  GetWizardData()->SetString(recovery_key::kEmail, GetControlString(kAddressEntry));
  return true;
}

void CSubForgotPasswordUserName::SendRequest() {
  skarl2::KeyValues& data = *GetWizardData();
  EngineTextBuffer question(kEngineQuestionSize);
  const EngineError error =
      PendingEngineCall::Run(EngineBlockingMode::kExclusive, TovekRequestForgottenPasswordEmail,
                             data.GetString(recovery_key::kEmail), question.GetData());
  if (ReportEngineError(error)) {
    SetKeys(data, recovery_key::kQuestion, question.GetText(), recovery_key::kHasQuestion,
            !question.GetText().empty());
    return request_.EndAndMoveOn();
  }
  request_.End();
  GetWizardPanel()->SetNextButtonEnabled(false);  // Until the address is edited.
  Refuse(error.code == EngineCode::kAccountDisabled ? "#Tovek_ErrorAccountDisabled"
                                                    : "#Tovek_ForgottenPassword_CouldNotFindEmail");
}

void CSubForgotPasswordUserName::OnTextChanged() {
  if (IsVisible() && !request_.IsActive()) GetWizardPanel()->SetNextButtonEnabled(true);
}
