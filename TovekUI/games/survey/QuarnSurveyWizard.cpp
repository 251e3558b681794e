#include "TovekUI/games/survey/QuarnSurveyWizard.h"

#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/games/survey/SurveyPages.h"
#include "TovekUI/games/survey/SurveySummarizeData.h"

using namespace skarl2;

namespace {

constexpr Size kSize = {440, 420};

}  // namespace

CQuarnSurveyWizard::CQuarnSurveyWizard(Panel* parent) : WizardPanel(parent, "QuarnSurveyWizard") {
  SetSize(kSize.wide, kSize.tall);
  MoveToCenterOfScreen();
  SetDeleteSelfOnClose(true);
  new CSurveyOverview(this);
  new CSurveyInternetConnection(this);
  new CSurveySummarizeData(this);
  new CSurveyResults(this);
  GetInput()->SetAppModalPanel(GetRuntimePanel());
  SetTitle("#TovekUI_QuarnSurvey_Title");
}

void CQuarnSurveyWizard::RunSurvey() {
  Run(GetSubPanelByName(IsSurveyAnswered() ? CSurveyResults::kName : CSurveyOverview::kName));
  // Back must not lead into an earlier run.
  ResetHistory();
  SetPrevButtonEnabled(false);
}

HandleTo<CQuarnSurveyWizard>& GetSurveyWizardHandle() {
  static HandleTo<CQuarnSurveyWizard> wizard;
  return wizard;
}

void OpenSurveyWizardIfDue(HandleTo<CQuarnSurveyWizard>& wizard) {
  if (GetTovekDoc().IsOffline() || IsSurveyAnswered()) return;
  if (!wizard)
    wizard = new CQuarnSurveyWizard(Panel::FromRuntimePanel(GetSurface()->GetRootPanel()));
  wizard->RunSurvey();
  wizard->MoveToFront();
}
