#pragma once

#include <string_view>

#include "TovekUI/shared/WizardPage.h"

// The names by which the pages of the account-creation wizard find each other and their layouts.
namespace creation_page {
inline constexpr std::string_view kIntro = "SubPanelWelcomeIntro";
inline constexpr std::string_view kOverview = "SubPanelWelcomeCreateNewAccount";
inline constexpr std::string_view kAccountName = "SubPanelWelcomeCreateNewAccountAccountName";
inline constexpr std::string_view kNameCollision = "SubPanelWelcomeCreateNewAccountNameCollision";
inline constexpr std::string_view kEmail = "SubPanelWelcomeCreateNewAccountEmail";
inline constexpr std::string_view kSecretQuestion = "SubPanelWelcomeCreateNewAccountSecretQuestion";
inline constexpr std::string_view kCreating = "SubPanelWelcomeCreatingAccount";
inline constexpr std::string_view kPrintDetails = "SubPanelWelcomeCreateNewAccountPrintDetails";
inline constexpr std::string_view kFinished = "SubPanelWelcomeCreateNewAccountFinished";
}  // namespace creation_page

// What those pages leave for each other in the wizard's data.
namespace creation_key {
inline constexpr std::string_view kAccountName = "AccountName";
inline constexpr std::string_view kTypedName = "GameName";  // Never replaced by a suggestion.
inline constexpr std::string_view kPassword = "password";
inline constexpr std::string_view kFirstName = "FirstName";
inline constexpr std::string_view kLastName = "LastName";
inline constexpr std::string_view kEmail = "Email";
inline constexpr std::string_view kQuestion = "secretquestion";
inline constexpr std::string_view kAnswer = "secretanswer";
}  // namespace creation_key

inline constexpr std::string_view kCreateAccountTitle = "#TovekUI_CreateAccount_Title";

// A page on which the user is still filling in the new account.
class CCreationPage : public CWizardPage {
 public:
  using CWizardPage::CWizardPage;

  // CWizardPage:
  void OnDisplay() override;

 protected:
  // Says what is wrong with a field and puts the key focus there. Always false.
  bool Refuse(std::string_view text, std::string_view fieldName);
};
