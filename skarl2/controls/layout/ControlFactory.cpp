/*
 * Turns a class name from a layout file into a new control by searching a fixed table of names and
 * creation functions.
 */
#include "skarl2/controls/layout/ControlFactory.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/text/RichText.h"
#include "skarl2/controls/text/TextEntry.h"

namespace skarl2 {

namespace {

struct ControlClass {
  std::string_view name;
  Panel* (*create)();
};

constexpr int kComboBoxLines = 5;

// A class without a row here gives null, so a layout file cannot name it.
constexpr ControlClass kControlClasses[] = {
    {"Panel", []() -> Panel* { return new Panel; }},
    {"EditablePanel", []() -> Panel* { return new EditablePanel(nullptr, ""); }},
    {"Label", []() -> Panel* { return new Label(nullptr, "", "Label"); }},
    {"TextEntry", []() -> Panel* { return new TextEntry(nullptr, ""); }},
    {"ComboBox", []() -> Panel* { return new ComboBox(nullptr, "", kComboBoxLines, true); }},
    {"RichText", []() -> Panel* { return new RichText(nullptr, ""); }},
};

}  // namespace

std::unique_ptr<Panel> CreateControl(std::string_view className) {
  for (const auto& [name, create] : kControlClasses) {
    // The raw pointer is wrapped at once, so the caller owns the control until it hands it on.
    if (text::EqualsNoCase(name, className)) return std::unique_ptr<Panel>(create());
  }
  return nullptr;
}

}  // namespace skarl2
