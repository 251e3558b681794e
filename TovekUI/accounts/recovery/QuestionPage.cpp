#include "TovekUI/accounts/recovery/QuestionPage.h"

#include "TovekUI/accounts/shared/AccountRules.h"

namespace {

constexpr char kNoCode[] = " ";

}  // namespace

CSubForgotPasswordQuestion::CSubForgotPasswordQuestion(skarl2::Panel* wizard)
    : CWizardPage(wizard, recovery_page::kQuestion, recovery_page::kNewPassword) {}

// Loading a layout makes the fields anew, and so empties them.
void CSubForgotPasswordQuestion::OnDisplayAsNext() {
  LoadControlSettings(HasQuestion() ? "Public/SubForgotPasswordQuestion.res"
                                    : "Public/SubForgotPasswordQuestionEmail.res");
  SetPlainText("QuestionLabel", GetWizardData()->GetString(recovery_key::kQuestion));
  SetPlainText("EmailLabel", GetWizardData()->GetString(recovery_key::kEmail));
}

bool CSubForgotPasswordQuestion::ConfirmNext() {
  const std::string answer = GetControlString("AnswerEntry");
  const std::string code = HasQuestion() ? kNoCode : GetControlString("VerificationCode");
  if (answer.empty() || code.empty()) return false;
  SetKeys(*GetWizardData(), recovery_key::kAnswer, LowerCaseAnswer(answer), recovery_key::kCode,
          code);
  return true;
}

bool CSubForgotPasswordQuestion::HasQuestion() const {
  return GetWizardData()->GetBool(recovery_key::kHasQuestion);
}
