// The users of this machine, and what counts as a name or an address.

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/shell/document/Elements.h"
#include "TovekUI/shell/document/TovekDoc.h"

namespace {

constexpr std::size_t kMinEmailAddressLength = 5;
constexpr std::size_t kMinAccountNameLength = 3;
constexpr std::size_t kMaxCardHashLength = 31;

bool IsLetterOrDigit(char c) {
  const char lower = text::ToLower(c);
  return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9');
}

bool HasOnlyLettersDigitsAnd(std::string_view others, std::string_view name) {
  return std::ranges::all_of(name, [others](char c) {
    return IsLetterOrDigit(c) || others.find(c) != std::string_view::npos;
  });
}

}  // namespace

bool CTovekDoc::IsValidEmailAddress(std::string_view address) {
  const auto beginsWord = [address](std::size_t place) {
    return place < address.size() && IsLetterOrDigit(address[place]);
  };
  const std::size_t at = address.find('@');
  const std::size_t dot = address.find('.', at);
  return address.size() >= kMinEmailAddressLength && HasOnlyLettersDigitsAnd("-.@_", address) &&
         dot != std::string_view::npos && beginsWord(0) && beginsWord(at + 1) &&
         beginsWord(dot + 1);
}

bool CTovekDoc::IsValidAccountName(std::string_view name) {
  return name.size() >= kMinAccountNameLength && HasOnlyLettersDigitsAnd("_", name);
}

void CTovekDoc::LoadUsers() {
  currentUser_ = 0;
  remembered_ = RememberedUsers::Load();
  if (remembered_.accountCreated) firstRun_ = false;
}

void CTovekDoc::SetCurrentUser(std::string_view name, bool rememberPassword) {
  std::vector<RememberedUser>& users = remembered_.users;
  const auto known = std::ranges::find_if(
      users, [name](const RememberedUser& user) { return text::EqualsNoCase(user.name, name); });
  currentUser_ = static_cast<int>(known - users.begin());
  if (known == users.end()) users.push_back({.name = std::string(name)});
  remembered_.rememberPassword = rememberPassword;
  remembered_.autoLoginUser = name;
  SaveUsers();
}

std::string CTovekDoc::GetCurrentUserName() const {
  const RememberedUser* user = FindElement(remembered_.users, currentUser_);
  return user ? user->name : "";
}

std::string CTovekDoc::GetAutoLoginUser() {
  if (remembered_.autoLoginUser.empty() && IsOfflineAFS()) remembered_.autoLoginUser = "user";
  return remembered_.autoLoginUser;
}

bool CTovekDoc::GetShowTrayHint() const {
  const RememberedUser* user = FindElement(remembered_.users, currentUser_);
  return !user || user->showTrayHint;
}

void CTovekDoc::SetShowTrayHint(bool show) {
  RememberedUser* user = FindElement(remembered_.users, currentUser_);
  if (!user || user->showTrayHint == show) return;
  user->showTrayHint = show;
  SaveUsers();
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
