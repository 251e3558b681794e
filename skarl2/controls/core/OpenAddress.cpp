/*
 * Filters addresses by scheme before the desktop gets them, and reports those that nothing there
 * could open. OpenAddress does the filtering; OpenOnDesktop passes on whatever it is given.
 */
#include "skarl2/controls/core/OpenAddress.h"

#include <algorithm>
#include <string>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {
namespace {

constexpr std::string_view kSchemes[] = {"http://", "https://", "ftp://", "mailto:", "tovek://"};

NothingOpenedReporter nothingOpenedReporter = nullptr;

}  // namespace

bool OpenAddress(std::string_view address) {
  std::string target(text::Trim(address));
  // Without a scheme the desktop would look for a file of that name.
  if (text::StartsWithNoCase(target, "www.")) target.insert(0, "http://");

  const auto begins = [&](std::string_view scheme) {
    return text::StartsWithNoCase(target, scheme);
  };
  if (std::ranges::none_of(kSchemes, begins) ||
      std::ranges::any_of(target, text::IsControlCharacter)) {
    return false;
  }
  return OpenOnDesktop(target);
}

bool OpenOnDesktop(std::string_view target, std::string_view verb) {
  if (GetSystem()->ShellExecute(verb, target)) return true;
  // Until a reporter is registered, a failure shows only in the result.
  if (nothingOpenedReporter) nothingOpenedReporter(target);
  return false;
}

void SetNothingOpenedReporter(NothingOpenedReporter reporter) {
  nothingOpenedReporter = reporter;
}

}  // namespace skarl2
