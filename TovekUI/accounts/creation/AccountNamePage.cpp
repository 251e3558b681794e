#include "TovekUI/accounts/creation/AccountNamePage.h"

#include "Interfaces/Text.h"
#include "TovekUI/accounts/shared/AccountRules.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/Messages.h"
#include "TovekUI/shared/PendingEngineCall.h"

using skarl2::MakeKeyValues;

namespace {

constexpr std::string_view kNameEntry = "AccountName";
constexpr std::string_view kPasswordEntry = "PasswordEntry1";
constexpr std::string_view kRepeatEntry = "PasswordEntry2";

constexpr std::size_t kMinNameCharacters = 3;
constexpr std::size_t kMaxNameBytes = 63;
constexpr uint32_t kSuggestionBufferSize = 512;

bool IsUsableName(std::string_view name) {
  return name.size() <= kMaxNameBytes && CTovekDoc::IsValidAccountName(name);
}

// A check that fails counts as "free": creating the account will tell.
bool IsNameTaken(const std::string& name) {
  bool inUse = false;
  return ReportEngineError(PendingEngineCall::Run(EngineBlockingMode::kShared,
                                                  TovekIsAccountNameInUse, name, &inUse)) &&
         inUse;
}

std::vector<std::string> FetchSuggestions(const std::string& name) {
  std::string buffer(kSuggestionBufferSize, '\0');
  uint32_t bytesUsed = 0;
  if (!ReportEngineError(
          PendingEngineCall::Run(EngineBlockingMode::kShared, TovekGenerateSuggestedAccountNames,
                                 name, name, buffer.data(), kSuggestionBufferSize, &bytesUsed))) {
    return {};
  }
  auto pieces = text::Split(std::string_view(buffer).substr(0, bytesUsed), '\0');
  pieces.pop_back();  // What follows the last terminator is no whole name.
  std::erase_if(pieces, [](std::string_view piece) { return !IsUsableName(piece); });
  return {pieces.begin(), pieces.end()};
}

}  // namespace

CSubPanelWelcomeCreateNewAccountAccountName::CSubPanelWelcomeCreateNewAccountAccountName(
    skarl2::Panel* wizard)
    : CCreationPage(wizard, creation_page::kAccountName) {
  LoadLayout("Public");
}

bool CSubPanelWelcomeCreateNewAccountAccountName::ConfirmNext() {
  const std::string name = GetControlString(kNameEntry);
  const std::string password = GetControlString(kPasswordEntry);
  suggestions_.clear();
  if (!CheckName(name) || !CheckPassword(password)) return false;

  using namespace creation_key;
  SetKeys(*GetWizardData(), kPassword, password, kAccountName, name, kTypedName, name, kFirstName,
          "", kLastName, "");
  if (IsNameTaken(name)) suggestions_ = FetchSuggestions(name);
  return true;
}

bool CSubPanelWelcomeCreateNewAccountAccountName::CheckName(std::string_view name) {
  if (text::CountCharacters(name) < kMinNameCharacters)
    return Refuse("#Tovek_UserNameTooShort", kNameEntry);
  if (name.find_first_of(" \t") != std::string_view::npos)
    return Refuse("#Tovek_UserNameInvalidSpaces", kNameEntry);
  if (!IsUsableName(name)) return Refuse("#Tovek_UserNameInvalid", kNameEntry);
  return true;
}

bool CSubPanelWelcomeCreateNewAccountAccountName::CheckPassword(std::string_view password) {
  if (IsPasswordTooShort(password)) return Refuse("#Tovek_ErrorPasswordTooShort2", kPasswordEntry);
  if (IsPasswordTooLong(password)) return Refuse(kPasswordTooLongText, kPasswordEntry);
  if (password != GetControlString(kRepeatEntry))
    return Refuse("#Tovek_ErrorPasswordsDontMatch", kPasswordEntry);
  return true;
}

skarl2::WizardSubPanel* CSubPanelWelcomeCreateNewAccountAccountName::GetNextSubPanel() {
  if (suggestions_.empty()) return GetSiblingSubPanel(creation_page::kEmail);

  WizardSubPanel* page = GetSiblingSubPanel(creation_page::kNameCollision);
  PostMessage(
      page, MakeKeyValues(tovek_msg::kAccountName, tovek_key::kAcct, GetControlString(kNameEntry)));
  PostMessage(page, MakeKeyValues(tovek_msg::kClearSuggestions));
  for (const std::string& name : suggestions_) {
    PostMessage(page, MakeKeyValues(tovek_msg::kSuggestion, tovek_key::kName, name));
  }
  return page;
}
