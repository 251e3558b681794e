#include "TovekUI/accounts/creation/SecretQuestionPage.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/accounts/shared/SecretQuestions.h"
#include "TovekUI/shared/Boxes.h"

namespace {

constexpr std::string_view kAnswerEntry = "SecretAnswerEntry";
constexpr std::size_t kMinAnswerCharacters = 3;

}  // namespace

CSubPanelWelcomeCreateNewAccountSecretQuestion::CSubPanelWelcomeCreateNewAccountSecretQuestion(
    skarl2::Panel* wizard)
    : CCreationPage(wizard, creation_page::kSecretQuestion, creation_page::kCreating) {
  CreateSecretQuestionCombo(*this);
  LoadLayout("Public");
}

void CSubPanelWelcomeCreateNewAccountSecretQuestion::OnDisplayAsNext() {
  FocusControl(kAnswerEntry);
}

bool CSubPanelWelcomeCreateNewAccountSecretQuestion::ConfirmNext() {
  const std::string answer = LowerCaseAnswer(GetControlString(kAnswerEntry));
  SetKeys(*GetWizardData(), creation_key::kQuestion, GetControlString("SecretQuestionCombo"),
          creation_key::kAnswer, answer);
  if (text::CountCharacters(answer) >= kMinAnswerCharacters) return true;
  ShowBox("#TovekUI_CreateAccount_Error", "#Tovek_ErrorAnswerTooShort");
  return false;
}
