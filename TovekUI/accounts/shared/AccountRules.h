#pragma once

#include <string>
#include <string_view>

// What a user may choose as a password, an address or a secret answer. Least lengths count
// characters; greatest lengths count the bytes that the service takes, and nothing is ever cut.

bool IsPasswordTooShort(std::string_view password);
bool IsPasswordTooLong(std::string_view password);
inline constexpr std::string_view kPasswordTooLongText = "#Tovek_ErrorPasswordTooLong";

// Well formed, and not too long.
bool IsUsableEmailAddress(std::string_view address);

// The form in which every secret answer goes to the service, so that its case never matters.
std::string LowerCaseAnswer(std::string_view answer);
