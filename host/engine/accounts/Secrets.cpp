#include "host/engine/accounts/Secrets.h"

#include <sodium.h>

#include "host/engine/EngineFailure.h"

namespace engine {

namespace {

// Argon2id at a cost that does not hold up a frame for long.
constexpr unsigned kHashPasses = 2;
constexpr std::size_t kHashMemoryBytes = 19 * 1024 * 1024;

void StartSodium() {
  Require(sodium_init() >= 0, EngineCode::kUnknown, "There is no source of random numbers.");
}

}  // namespace

std::string HashSecret(std::string_view secret) {
  StartSodium();
  char hash[crypto_pwhash_STRBYTES] = {};
  Require(crypto_pwhash_str(hash, secret.data(), secret.size(), kHashPasses, kHashMemoryBytes) == 0,
          EngineCode::kUnknown, "There is not enough memory.");
  return hash;
}

bool SecretMatches(std::string_view secret, const std::string& hash) {
  StartSodium();
  return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

std::string RandomCode(std::size_t length) {
  constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  StartSodium();
  std::string code;
  while (code.size() < length) {
    code += kAlphabet[randombytes_uniform(kAlphabet.size())];
  }
  return code;
}

}  // namespace engine
