#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace skarl2 {

class Panel;

// A new control of the class that a layout file's "ControlName" gives, in any case; else null.
std::unique_ptr<Panel> CreateControl(std::string_view className);

// The classes that it makes, in the table's order.
std::vector<std::string_view> GetControlClassNames();

}  // namespace skarl2
