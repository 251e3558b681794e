#pragma once

#include <string>
#include <string_view>

#include "Interfaces/runtime/Handles.h"

// Panels named by paths such as "Dialog.Page.OKButton", in any module and any letter case.
namespace skarl2 {

// Each name is that of the panel reached so far or else of one of its children.
RuntimePanel FindPanelByPath(RuntimePanel panel, std::string_view path);

// The path from the root, for reports.
std::string GetPanelPath(RuntimePanel panel);

}  // namespace skarl2
