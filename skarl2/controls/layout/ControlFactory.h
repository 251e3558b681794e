#pragma once

#include <memory>
#include <string_view>

namespace skarl2 {

class Panel;

// A new control of the class that a layout file's "ControlName" gives, in any case; else null.
std::unique_ptr<Panel> CreateControl(std::string_view className);

}  // namespace skarl2
