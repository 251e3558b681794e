#include "skarl2/controls/layout/ControlFactory.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/layout/EditablePanel.h"

namespace skarl2 {

namespace {

struct ControlClass {
  std::string_view name;
  Panel* (*create)();
};

constexpr ControlClass kControlClasses[] = {
    {"Panel", []() -> Panel* { return new Panel; }},
    {"EditablePanel", []() -> Panel* { return new EditablePanel(nullptr, ""); }},
    {"Label", []() -> Panel* { return new Label(nullptr, "", "Label"); }},
};

}  // namespace

std::unique_ptr<Panel> CreateControl(std::string_view className) {
  for (const auto& [name, create] : kControlClasses) {
    if (text::EqualsNoCase(name, className)) return std::unique_ptr<Panel>(create());
  }
  return nullptr;
}

}  // namespace skarl2
