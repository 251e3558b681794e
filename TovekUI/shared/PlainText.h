#pragma once

#include <string_view>

namespace skarl2 {
class Panel;
}

// Puts a text from the user or the service into a label or a text entry, at once and as it is: a
// "#" begins no token, and an "&" marks no hotkey. A missing control is ignored.
void ShowPlainText(skarl2::Panel* control, std::string_view plain);
