#include "TovekUI/shared/WebAddress.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/OpenAddress.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

bool IsUnreserved(char c) {
  return text::IsLetterOrDigit(c) || std::string_view("-._~").find(c) != std::string_view::npos;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  return text::StartsWithNoCase(address, "http://") || text::StartsWithNoCase(address, "https://");
}

bool OpenWebAddress(std::string_view address) {
  return IsWebAddress(address) && skarl2::OpenOnDesktop(address);
}

std::string PercentEncode(std::string_view value) {
  std::string encoded;
  for (const char c : value) {
    if (IsUnreserved(c)) {
      encoded += c;
    } else {
      encoded += text::Format("%%%02X", static_cast<unsigned char>(c));
    }
  }
  return encoded;
}

std::string MakeFileAddress(std::string_view path) {
  return "file://" + text::ReplaceAll(PercentEncode(path), "%2F", "/");
}
