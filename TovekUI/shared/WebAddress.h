#pragma once

#include <string>
#include <string_view>

// Whether it is an http or https address.
bool IsWebAddress(std::string_view address);

// Opens a web address in the user's browser, or says that nothing could. Anything else is refused.
bool OpenWebAddress(std::string_view address);

// A text as one value or one step of an address.
std::string PercentEncode(std::string_view value);

// The "file:" address of an absolute path.
std::string MakeFileAddress(std::string_view path);
