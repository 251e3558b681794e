#include "TovekUI/accounts/shared/SecretQuestions.h"

#include <string>

#include "Common/Misc/Random.h"
#include "skarl2/controls/text/ComboBox.h"

namespace {

constexpr int kQuestionCount = 6;

std::string QuestionToken(int index) {
  return "#TovekUI_SecretQuestion" + std::to_string(index % kQuestionCount + 1);
}

}  // namespace

skarl2::ComboBox* CreateSecretQuestionCombo(skarl2::Panel& page) {
  auto* combo =
      new skarl2::ComboBox(&page, "SecretQuestionCombo", kQuestionCount, /*editable=*/false);
  const int first = common::RandomInt(0, kQuestionCount - 1);
  for (int i = 0; i < kQuestionCount; ++i)
    combo->AddItem(QuestionToken(first + i));
  combo->SetText(QuestionToken(first));
  return combo;
}
