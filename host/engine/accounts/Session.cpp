#include "host/engine/accounts/Session.h"

#include "host/engine/EngineFailure.h"
#include "host/engine/accounts/Secrets.h"

namespace engine {

void Session::LogIn(std::string_view name, std::string_view password, bool remember) {
  const std::optional<Account> account = accounts_.Find(name);
  Require(account && SecretMatches(password, account->passwordHash), EngineCode::kLoginRefused,
          "The name or the password is wrong.");
  accounts_.SetRemembered(*account, remember);
  Begin(*account);
}

bool Session::LogOnRemembered(std::string_view name) {
  const std::optional<Account> account = accounts_.Find(name);
  if (!account || !account->remembered) return false;
  Begin(*account);
  return true;
}

void Session::LogOut() {
  if (userId_) accounts_.SetRemembered(User(), false);
  userId_.reset();
}

Account Session::User() const {
  const std::optional<Account> account = userId_ ? accounts_.Find(userName_) : std::nullopt;
  Require(account.has_value(), EngineCode::kNotLoggedIn, "Nobody is logged in.");
  return *account;
}

Account Session::ConfirmedUser(std::string_view password) const {
  Require(IsPasswordCorrect(password), EngineCode::kLoginRefused, "The password is wrong.");
  return User();
}

bool Session::IsPasswordCorrect(std::string_view password) const {
  return SecretMatches(password, User().passwordHash);
}

void Session::RequireTicket() const {
  Require(User().remembered || std::chrono::steady_clock::now() < ticketExpiry_,
          EngineCode::kTicketExpired, "The log-in has expired.");
}

void Session::Begin(const Account& account) {
  userId_ = account.id;
  userName_ = account.name;
  ticketExpiry_ = std::chrono::steady_clock::now() + ticketLifetime_;
}

}  // namespace engine
