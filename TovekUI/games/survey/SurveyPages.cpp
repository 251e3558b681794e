#include "TovekUI/games/survey/SurveyPages.h"

#include <algorithm>

#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/RegistryValue.h"
#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/wizards/WizardPanel.h"

using namespace skarl2;

namespace {

constexpr int kSurveyVersion = 2;

RegistryValue AnsweredVersion() {
  return ClientValue("SurveyVersionToken");
}

constexpr std::pair<int, std::string_view> kConnections[] = {
    {0, "SurveyInternetConnectionDontKnow"},    {14400, "SurveyInternetConnection14400"},
    {28800, "SurveyInternetConnection28800"},   {33600, "SurveyInternetConnection33600"},
    {56000, "SurveyInternetConnection56000"},   {112000, "SurveyInternetConnectionISDN"},
    {256000, "SurveyInternetConnectionDSL256"}, {768000, "SurveyInternetConnectionDSL768"},
    {1024000, "SurveyInternetConnectionLANT1"},
};

}  // namespace

bool IsSurveyAnswered() {
  return AnsweredVersion().GetInt().value_or(0) >= kSurveyVersion;
}

void MarkSurveyAnswered() {
  if (!AnsweredVersion().SetInt(kSurveyVersion)) ShowChoiceNotSavedBox();
}

void CSurveyPage::OnDisplay() {
  const bool isLast = !HasNextPage();
  GetWizardPanel()->SetNextButtonEnabled(!isLast);
  GetWizardPanel()->SetFinishButtonEnabled(isLast);
  GetWizardPanel()->SetCancelButtonVisible(!isLast);
}

CSurveyOverview::CSurveyOverview(Panel* parent)
    : CSurveyPage(parent, kName, CSurveyInternetConnection::kName) {
  auto* yesButton = new RadioButton(this, "SurveyYesRadio", "<yes>");
  noButton_ = new RadioButton(this, "SurveyNoRadio", "<no>");
  LoadLayout();
  yesButton->SetSelected(true);
}

void CSurveyOverview::OnDisplay() {
  CSurveyPage::OnDisplay();
  GetWizardData()->Set("Success", false);
}

bool CSurveyOverview::ConfirmNext() {
  if (noButton_->IsSelected()) {
    MarkSurveyAnswered();
    GetWizardPanel()->OnCancelButton();
  }
  return true;
}

CSurveyInternetConnection::CSurveyInternetConnection(Panel* parent)
    : CSurveyPage(parent, kName, kSurveySummarizeDataName) {
  for (const auto& [bitsPerSecond, name] : kConnections)
    choices_.push_back({bitsPerSecond, new RadioButton(this, name, name)});
  LoadLayout();
  choices_.front().button->SetSelected(true);
}

bool CSurveyInternetConnection::ConfirmNext() {
  const auto chosen = std::ranges::find_if(choices_, &RadioButton::IsSelected, &Choice::button);
  const bool any = chosen != choices_.end();
  GetWizardData()->Set("NetSpeed", any ? chosen->bitsPerSecond : 0);
  GetWizardData()->Set("NetSpeedLabel", any ? chosen->button->GetWideText() : u"");
  return true;
}

CSurveyResults::CSurveyResults(Panel* parent) : CSurveyPage(parent, kName) {
  LoadLayout();
}

void CSurveyResults::OnDisplay() {
  CSurveyPage::OnDisplay();
  if (GetWizardData()->GetBool("Success")) GetWizardPanel()->SetPrevButtonEnabled(false);
  const bool answered = IsSurveyAnswered() || GetWizardData()->GetBool("Success");
  SetControlVisible("ThanksHeading", answered);
  SetControlVisible("ThanksInfo", answered);
  SetControlVisible("NotSentHeading", !answered);
  SetControlVisible("NotSentInfo", !answered);
}
