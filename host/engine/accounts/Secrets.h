#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A salted, deliberately slow hash of a password, an answer or a code.
std::string HashSecret(std::string_view secret);
// An empty hash matches nothing.
bool SecretMatches(std::string_view secret, const std::string& hash);

// Random capitals and digits that are hard to mistake for each other.
std::string RandomCode(std::size_t length);

}  // namespace engine
