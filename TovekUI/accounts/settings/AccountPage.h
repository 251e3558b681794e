#pragma once

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/sheets/PropertyPage.h"

class CChangeContactEmailWizard;

// Shows who is logged in, and leads to logging out and to the wizards that change the account.
class CAccountPage : public skarl2::PropertyPage {
 public:
  explicit CAccountPage(skarl2::Panel* parent);

 private:
  // skarl2::PropertyPage:
  void OnResetData() override;
  void OnApplyChanges() override;
  void OnCommand(std::string_view command) override;
  const skarl2::ClassCommands& GetCommands() const override;
  static const skarl2::Command<CAccountPage> kCommands[];
  void PerformLayout() override;

  // False for an internet café's account. Where its password is remembered, the user is asked for
  // it, and the right one sends this page the command.
  bool MayActAtOnce(std::string_view confirmedCommand);
  void AskToLogOut();
  void LogOut();
  void OpenEmailWizard();

  skarl2::HandleTo<CChangeContactEmailWizard> emailWizard_;
};
