#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine/Database.h"

namespace engine {

struct Account {
  int id = 0;
  std::string name;
  std::string email;
  std::string passwordHash;
  std::string question;
  std::string answerHash;
  std::string codeHash;     // Of the code that was last mailed, until it is used.
  bool remembered = false;  // This machine may log it on without the password.
};

// The service's accounts. Mail to their owners lands as text files in an outbox folder.
class Accounts {
 public:
  Accounts(Database& database, std::filesystem::path outbox)
      : database_(database), outbox_(std::move(outbox)) {}

  // By name, or by an address that only one account has.
  std::optional<Account> Find(std::string_view nameOrEmail) const;
  bool IsNameInUse(std::string_view name) const;
  std::vector<std::string> SuggestNames(std::string_view name) const;
  std::vector<std::string> GetNamesWithEmail(std::string_view email) const;

  // False when the name is taken.
  bool Create(std::string_view name, std::string_view email, std::string_view password,
              std::string_view question, std::string_view answer);
  void SetEmail(const Account& account, std::string_view email);
  void SetPassword(const Account& account, std::string_view password);
  void SetQuestion(const Account& account, std::string_view question, std::string_view answer);
  void SetRemembered(const Account& account, bool remembered);

  // Answers the secret question. An account without one is mailed a code instead.
  std::string BeginRecovery(std::string_view nameOrEmail);
  // False when the answer, or the mailed code, is wrong.
  bool FinishRecovery(std::string_view nameOrEmail, std::string_view answer, std::string_view code,
                      std::string_view newPassword);
  void MailAccountNames(std::string_view email) const;

 private:
  Account Get(std::string_view nameOrEmail) const;
  void Mail(std::string_view to, std::string_view subject, std::string_view body) const;

  Database& database_;
  std::filesystem::path outbox_;
  // The session asks for its user at every turn.
  mutable CachedRead<std::optional<Account>, std::string> lastFound_;
};

}  // namespace engine
