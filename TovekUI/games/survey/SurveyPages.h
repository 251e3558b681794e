#pragma once

#include <vector>

#include "TovekUI/shared/WizardPage.h"

namespace skarl2 {
class RadioButton;
}

// Declining counts as an answer; a failed upload does not.
bool IsSurveyAnswered();
// Or says that this cannot be saved, so the survey may come again.
void MarkSurveyAnswered();

// The page that sends the survey, which has a file of its own.
inline constexpr std::string_view kSurveySummarizeDataName = "QuarnSurveySummarizeData";

// A page of the hardware survey. The last one offers Finish alone.
class CSurveyPage : public CWizardPage {
 protected:
  using CWizardPage::CWizardPage;

  // CWizardPage:
  void OnDisplay() override;
};

// Asks whether the user takes part. A "no" is remembered and closes the wizard.
class CSurveyOverview : public CSurveyPage {
 public:
  static constexpr std::string_view kName = "QuarnSurveyOverview";

  explicit CSurveyOverview(skarl2::Panel* parent);

 private:
  // CSurveyPage:
  void OnDisplay() override;
  bool ConfirmNext() override;

  skarl2::RadioButton* noButton_ = nullptr;  // Owned by this panel.
};

// Asks for the one figure that no probe finds: the speed of the connection.
class CSurveyInternetConnection : public CSurveyPage {
 public:
  static constexpr std::string_view kName = "QuarnSurveyInternetConnection";

  explicit CSurveyInternetConnection(skarl2::Panel* parent);

 private:
  struct Choice {
    int bitsPerSecond;
    skarl2::RadioButton* button;  // Owned by this panel.
  };

  // CSurveyPage:
  bool ConfirmNext() override;

  std::vector<Choice> choices_;
};

// Says how the upload ended.
class CSurveyResults : public CSurveyPage {
 public:
  static constexpr std::string_view kName = "QuarnSurveyResults";

  explicit CSurveyResults(skarl2::Panel* parent);

 private:
  // CSurveyPage:
  void OnDisplay() override;
};
