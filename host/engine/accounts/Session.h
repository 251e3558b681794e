#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "host/engine/accounts/Accounts.h"

namespace engine {

// Who is logged in. The ticket of a user whose password is not remembered runs out.
class Session {
 public:
  Session(Accounts& accounts, std::chrono::seconds ticketLifetime)
      : accounts_(accounts), ticketLifetime_(ticketLifetime) {}

  void LogIn(std::string_view name, std::string_view password, bool remember);
  // False when the user's password is not remembered.
  bool LogOnRemembered(std::string_view name);
  void LogOut();

  std::optional<int> UserId() const { return userId_; }
  // These fail when nobody is logged in; the second also on a wrong password.
  Account User() const;
  Account ConfirmedUser(std::string_view password) const;
  bool IsPasswordCorrect(std::string_view password) const;
  void RequireTicket() const;

 private:
  void Begin(const Account& account);

  Accounts& accounts_;
  std::chrono::seconds ticketLifetime_;
  std::optional<int> userId_;
  std::string userName_;
  std::chrono::steady_clock::time_point ticketExpiry_;
};

}  // namespace engine
