#include "host/engine/accounts/Accounts.h"

#include "Interfaces/Text.h"
#include "host/engine/Database.h"
#include "host/engine/EngineFailure.h"
#include "host/engine/Files.h"
#include "host/engine/accounts/Secrets.h"

namespace engine {

namespace {

constexpr std::size_t kSuggestionCount = 3;
constexpr std::size_t kSuggestionStemBytes = 56;
constexpr std::size_t kRecoveryCodeLength = 8;

std::string HashPassword(std::string_view password) {
  Require(!password.empty(), EngineCode::kBadArgument, "The password is empty.");
  return HashSecret(password);
}

}  // namespace

std::optional<Account> Accounts::Find(std::string_view nameOrEmail) const {
  return lastFound_.Get(database_, std::string(nameOrEmail), [&]() -> std::optional<Account> {
    const auto rows = database_.Run(
        "SELECT id, name, email, password_hash, question, answer_hash, code_hash, remembered "
        "FROM accounts WHERE name = ?1 OR email = ?1",
        {nameOrEmail});
    if (rows.size() != 1) return std::nullopt;
    auto column = rows.front().begin();
    return Account{.id = text::ParseInt(*column++),
                   .name = *column++,
                   .email = *column++,
                   .passwordHash = *column++,
                   .question = *column++,
                   .answerHash = *column++,
                   .codeHash = *column++,
                   .remembered = text::ParseInt(*column) != 0};
  });
}

bool Accounts::IsNameInUse(std::string_view name) const {
  return !database_.Run("SELECT id FROM accounts WHERE name = ?", {name}).empty();
}

std::vector<std::string> Accounts::SuggestNames(std::string_view name) const {
  const std::string stem(text::Truncate(name, kSuggestionStemBytes));
  std::vector<std::string> names;
  for (int number = 2; names.size() < kSuggestionCount; ++number) {
    std::string candidate = stem + std::to_string(number);
    if (!IsNameInUse(candidate)) names.push_back(std::move(candidate));
  }
  return names;
}

std::vector<std::string> Accounts::GetNamesWithEmail(std::string_view email) const {
  std::vector<std::string> names;
  for (const auto& row : database_.Run("SELECT name FROM accounts WHERE email = ?", {email})) {
    names.push_back(row.front());
  }
  return names;
}

bool Accounts::Create(std::string_view name, std::string_view email, std::string_view password,
                      std::string_view question, std::string_view answer) {
  // Only addresses have an '@', so that one can never be taken for a name.
  Require(!name.empty() && name.find('@') == name.npos && email.find('@') != email.npos,
          EngineCode::kBadArgument, "The name or the e-mail address is not valid.");
  if (IsNameInUse(name)) return false;
  database_.Run(
      "INSERT INTO accounts (name, email, password_hash, question, answer_hash) "
      "VALUES (?, ?, ?, ?, ?)",
      {name, email, HashPassword(password), question, HashSecret(answer)});
  return true;
}

void Accounts::SetEmail(const Account& account, std::string_view email) {
  Require(email.find('@') != email.npos, EngineCode::kBadArgument,
          "The e-mail address is not valid.");
  database_.Run("UPDATE accounts SET email = ? WHERE id = ?", {email, account.id});
}

void Accounts::SetPassword(const Account& account, std::string_view password) {
  database_.Run("UPDATE accounts SET password_hash = ?, code_hash = '' WHERE id = ?",
                {HashPassword(password), account.id});
}

void Accounts::SetQuestion(const Account& account, std::string_view question,
                           std::string_view answer) {
  database_.Run("UPDATE accounts SET question = ?, answer_hash = ? WHERE id = ?",
                {question, HashSecret(answer), account.id});
}

void Accounts::SetRemembered(const Account& account, bool remembered) {
  database_.Run("UPDATE accounts SET remembered = ? WHERE id = ?", {remembered, account.id});
}

std::string Accounts::BeginRecovery(std::string_view nameOrEmail) {
  const Account account = Get(nameOrEmail);
  if (account.question.empty()) {
    const std::string code = RandomCode(kRecoveryCodeLength);
    database_.Run("UPDATE accounts SET code_hash = ? WHERE id = ?",
                  {HashSecret(text::ToLower(code)), account.id});
    Mail(account.email, "Your Tovek verification code", "Your code is " + code + "\n");
  }
  return account.question;
}

bool Accounts::FinishRecovery(std::string_view nameOrEmail, std::string_view answer,
                              std::string_view code, std::string_view newPassword) {
  const Account account = Get(nameOrEmail);
  const bool proven = account.question.empty()
                          ? SecretMatches(text::ToLower(text::Trim(code)), account.codeHash)
                          : SecretMatches(answer, account.answerHash);
  if (!proven) return false;
  SetPassword(account, newPassword);
  SetRemembered(account, false);
  return true;
}

void Accounts::MailAccountNames(std::string_view email) const {
  const std::vector<std::string> names = GetNamesWithEmail(email);
  std::string body = names.empty() ? "No Tovek account uses this address.\n"
                                   : "These Tovek accounts use this address:\n";
  for (const std::string& name : names) {
    body += "  " + name + "\n";
  }
  Mail(email, "Your Tovek accounts", body);
}

Account Accounts::Get(std::string_view nameOrEmail) const {
  std::optional<Account> account = Find(nameOrEmail);
  Require(account.has_value(), EngineCode::kNotFound,
          "No single account has that name or address.");
  return *account;
}

void Accounts::Mail(std::string_view to, std::string_view subject, std::string_view body) const {
  std::filesystem::path file;
  for (int number = 1; file.empty() || std::filesystem::exists(file); ++number) {
    file = outbox_ / text::Format("mail-%04d.txt", number);
  }
  WriteWholeFile(file, "To: " + std::string(to) + "\nSubject: " + std::string(subject) + "\n\n" +
                           std::string(body));
}

}  // namespace engine
