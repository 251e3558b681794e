// The users of this machine, and what counts as a name or an address.

#include <algorithm>

#include "Common/Misc/config/StringConversion.h"
#include "Interfaces/Text.h"
#include "TovekUI/document/Elements.h"
#include "TovekUI/document/TovekDoc.h"

namespace {

constexpr std::size_t kMaxCardHashLength = 31;

}  // namespace

bool CTovekDoc::IsValidEmailAddress(std::string_view address) {
  return common::IsWellFormedEmailAddress(address);
}

bool CTovekDoc::IsValidAccountName(std::string_view name) {
  return common::IsPlainName(name);
}

void CTovekDoc::LoadUsers() {
  currentUser_ = 0;
  remembered_ = RememberedUsers::Load();
  if (remembered_.accountCreated) firstRun_ = false;
}

bool CTovekDoc::SetCurrentUser(std::string_view name, bool rememberPassword) {
  std::vector<RememberedUser>& users = remembered_.users;
  const auto known = std::ranges::find_if(
      users, [name](const RememberedUser& user) { return text::EqualsNoCase(user.name, name); });
  currentUser_ = static_cast<int>(known - users.begin());
  const bool changed = known == users.end() || remembered_.rememberPassword != rememberPassword ||
                       remembered_.autoLoginUser != name;
  if (known == users.end()) users.push_back({.name = std::string(name)});
  remembered_.rememberPassword = rememberPassword;
  remembered_.autoLoginUser = name;
  return !changed || SaveUsers();
}

std::string CTovekDoc::GetCurrentUserName() const {
  const RememberedUser* user = FindElement(remembered_.users, currentUser_);
  return user ? user->name : "";
}

void CTovekDoc::UseAccountName(std::string_view accountName) {
  const std::string typed = GetCurrentUserName();
  if (typed.empty() || text::EqualsNoCase(typed, accountName)) return;
  std::erase_if(remembered_.users, [&](const RememberedUser& user) { return user.name == typed; });
  SetCurrentUser(accountName, remembered_.rememberPassword);
}

std::string CTovekDoc::GetAutoLoginUser() {
  if (remembered_.autoLoginUser.empty() && IsOfflineAFS()) remembered_.autoLoginUser = "user";
  return remembered_.autoLoginUser;
}

bool CTovekDoc::GetShowTrayHint() const {
  const RememberedUser* user = FindElement(remembered_.users, currentUser_);
  return !user || user->showTrayHint;
}

bool CTovekDoc::SetShowTrayHint(bool show) {
  RememberedUser* user = FindElement(remembered_.users, currentUser_);
  if (!user || user->showTrayHint == show) return true;
  user->showTrayHint = show;
  return SaveUsers();
}

std::string CTovekDoc::GetUserCardHash() const {
  const RememberedUser* user = FindElement(remembered_.users, currentUser_);
  return user ? user->cardHash : "";
}

void CTovekDoc::SetUserCardHash(std::string_view hash) {
  if (RememberedUser* user = FindElement(remembered_.users, currentUser_)) {
    user->cardHash = hash.substr(0, kMaxCardHashLength);
  }
}
