#pragma once

#include <optional>
#include <string_view>

#include "TovekUI/shared/WizardPage.h"

class CTovekProgressDialog;

// A wizard page's request to the service, which holds the wizard behind a progress dialog:
//
//   bool ConfirmNext() override {
//     if (request_.TakeDone()) return true;
//     request_.Schedule({.delaySeconds = 5});
//     return false;
//   }
//   void OnThink() override {
//     if (!request_.TakeDue()) return;
//     ...  // Run the call, or start it and poll it while `request_.IsActive()`.
//     request_.EndAndMoveOn();
//   }
class SlowRequest {
 public:
  struct Options {
    double delaySeconds = 0;
    std::string_view title = "#Tovek_Working_Title";
    std::string_view text = "#Tovek_Working_Title";
    std::string_view dialogName = "ProgressDialog";
    bool modal = false;
  };

  explicit SlowRequest(CWizardPage& page) : page_(page) {}

  // Shows the progress dialog and disables the wizard's four buttons.
  void Schedule(const Options& options);
  // From `Schedule` to `End`, even if the user has closed the progress dialog.
  bool IsActive() const { return active_; }
  // True once, when the delay has passed.
  bool TakeDue();

  // Closes the progress dialog, and enables Back, Next and Cancel.
  void End();
  // Marks the request as done and presses Next.
  void EndAndMoveOn();
  void SetDone(bool done) { done_ = done; }
  // True once, so that the page asks again when the user comes back to it.
  bool TakeDone();

 private:
  CWizardPage& page_;
  skarl2::HandleTo<CTovekProgressDialog> progressDialog_;  // A child of the wizard.
  std::optional<double> dueTime_;
  bool active_ = false;
  bool done_ = false;
};
