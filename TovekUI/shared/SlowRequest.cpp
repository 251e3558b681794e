#include "TovekUI/shared/SlowRequest.h"

#include <utility>

#include "TovekUI/shared/TovekProgressDialog.h"
#include "skarl2/controls/wizards/WizardPanel.h"

void SlowRequest::Schedule(const Options& options) {
  if (progressDialog_) progressDialog_->Close();
  progressDialog_ = new CTovekProgressDialog(page_.GetWizardPanel(), options.dialogName,
                                             options.title, options.text);
  progressDialog_->Activate();
  if (options.modal) skarl2::GetInput()->SetAppModalPanel(progressDialog_->GetRuntimePanel());
  page_.EnableOnly({});
  dueTime_ = skarl2::GetSystem()->GetFrameTime() + options.delaySeconds;
  active_ = true;
  done_ = false;
}

bool SlowRequest::TakeDue() {
  if (!dueTime_ || skarl2::GetSystem()->GetFrameTime() < *dueTime_) return false;
  dueTime_.reset();
  return true;
}

void SlowRequest::End() {
  if (progressDialog_) progressDialog_->Close();
  progressDialog_ = {};
  dueTime_.reset();
  active_ = false;
  page_.EnableOnly({.back = true, .next = true, .cancel = true});
}

void SlowRequest::EndAndMoveOn() {
  End();
  done_ = true;
  page_.GetWizardPanel()->OnNextButton();
}

bool SlowRequest::TakeDone() {
  return std::exchange(done_, false);
}
