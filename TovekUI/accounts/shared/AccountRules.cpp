#include "TovekUI/accounts/shared/AccountRules.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "skarl2/controls/core/Characters.h"

namespace {

constexpr std::size_t kMinPasswordCharacters = 5;
constexpr std::size_t kMaxPasswordBytes = 127;
constexpr std::size_t kMaxEmailAddressBytes = 127;

}  // namespace

bool IsPasswordTooShort(std::string_view password) {
  return text::CountCharacters(password) < kMinPasswordCharacters;
}

bool IsPasswordTooLong(std::string_view password) {
  return password.size() > kMaxPasswordBytes;
}

bool IsUsableEmailAddress(std::string_view address) {
  return address.size() <= kMaxEmailAddressBytes && CTovekDoc::IsValidEmailAddress(address);
}

std::string LowerCaseAnswer(std::string_view answer) {
  std::u16string wide = text::ToWide(answer);
  std::ranges::transform(wide, wide.begin(), skarl2::ToLower);
  return text::ToNarrow(wide);
}
