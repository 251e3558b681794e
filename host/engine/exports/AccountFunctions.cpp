#include "host/engine/exports/Export.h"

using namespace engine;

EngineCallHandle TovekCreateAccount(const char* name, const char* email, const char* password,
                                    const char* /*creationKey*/, const char* question,
                                    const char* answer, bool* created, EngineError* error) {
  return ThreadCall(error, [name = std::string(name), email = std::string(email),
                            password = std::string(password), question = std::string(question),
                            answer = std::string(answer), created](Service& service) {
    service.RequireOnline();
    const bool made = service.accounts.Create(name, email, password, question, answer);
    return [=] { *created = made; };
  });
}

EngineCallHandle TovekIsAccountNameInUse(const char* name, bool* inUse, EngineError* error) {
  return OnlineCall(error, [&](Service& service) { *inUse = service.accounts.IsNameInUse(name); });
}

EngineCallHandle TovekGenerateSuggestedAccountNames(const char* name, const char* /*seed*/,
                                                    char* names, uint32_t size, uint32_t* bytesUsed,
                                                    EngineError* error) {
  return OnlineCall(error, [&](Service& service) {
    *bytesUsed = 0;
    for (const std::string& suggestion : service.accounts.SuggestNames(name)) {
      if (*bytesUsed + suggestion.size() >= size) break;
      *bytesUsed += WriteText(names + *bytesUsed, size - *bytesUsed, suggestion) + 1;
    }
  });
}

EngineCallHandle TovekGetNumAccountsWithEmailAddress(const char* email, uint32_t* count,
                                                     EngineError* error) {
  return OnlineCall(error, [&](Service& service) {
    *count = static_cast<uint32_t>(service.accounts.GetNamesWithEmail(email).size());
  });
}

EngineCallHandle TovekChangeEmailAddress(const char* email, EngineError* error) {
  return OnlineCall(error, [&](Service& service) {
    service.session.RequireTicket();
    service.accounts.SetEmail(service.session.User(), email);
  });
}

EngineCallHandle TovekChangePassword(const char* oldPassword, const char* newPassword,
                                     EngineError* error) {
  return ThreadCall(error, [oldPassword = std::string(oldPassword),
                            newPassword = std::string(newPassword)](Service& service) {
    service.RequireOnline();
    service.accounts.SetPassword(service.session.ConfirmedUser(oldPassword), newPassword);
  });
}

EngineCallHandle TovekChangePersonalQA(const char* password, const char* question,
                                       const char* answer, EngineError* error) {
  return ThreadCall(error, [password = std::string(password), question = std::string(question),
                            answer = std::string(answer)](Service& service) {
    service.RequireOnline();
    service.accounts.SetQuestion(service.session.ConfirmedUser(password), question, answer);
  });
}

EngineCallHandle TovekRequestForgottenPasswordEmail(const char* email, char* question,
                                                    EngineError* error) {
  return OnlineCall(error, [&](Service& service) {
    WriteText(question, kEngineQuestionSize, service.accounts.BeginRecovery(email));
  });
}

EngineCallHandle TovekChangeForgottenPassword(const char* email, const char* answer,
                                              const char* code, const char* newPassword,
                                              bool* changed, EngineError* error) {
  return ThreadCall(
      error, [email = std::string(email), answer = std::string(answer), code = std::string(code),
              newPassword = std::string(newPassword), changed](Service& service) {
        service.RequireOnline();
        const bool done = service.accounts.FinishRecovery(email, answer, code, newPassword);
        return [=] { *changed = done; };
      });
}

EngineCallHandle TovekRequestAccountsByEmailAddressEmail(const char* email, EngineError* error) {
  return OnlineCall(error, [&](Service& service) { service.accounts.MailAccountNames(email); });
}

bool TovekGetCurrentEmailAddress(char* email, uint32_t size, uint32_t* length, EngineError* error) {
  return Immediate(error, [&](Service& service) {
    *length = WriteText(email, size, service.session.User().email);
  });
}
