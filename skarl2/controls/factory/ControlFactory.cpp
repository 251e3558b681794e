#include "skarl2/controls/factory/ControlFactory.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/images/AnimatingImagePanel.h"
#include "skarl2/controls/images/BitmapImagePanel.h"
#include "skarl2/controls/images/ImagePanel.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/labels/Divider.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/labels/URLLabel.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/text/RichText.h"
#include "skarl2/controls/text/TextEntry.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace skarl2 {

namespace {

struct ControlClass {
  std::string_view name;
  Panel* (*create)();
};

constexpr int kComboBoxLines = 5;

constexpr ControlClass kControlClasses[] = {
    {"Panel", []() -> Panel* { return new Panel; }},
    {"EditablePanel", []() -> Panel* { return new EditablePanel(nullptr, ""); }},
    {"Label", []() -> Panel* { return new Label(nullptr, "", "Label"); }},
    {"URLLabel", []() -> Panel* { return new URLLabel(nullptr, "", "URLLabel"); }},
    {"Divider", []() -> Panel* { return new Divider(nullptr, "Divider"); }},
    {"Button", []() -> Panel* { return new Button(nullptr, "", "Button"); }},
    {"ToggleButton", []() -> Panel* { return new ToggleButton(nullptr, "", "ToggleButton"); }},
    {"CheckButton", []() -> Panel* { return new CheckButton(nullptr, "", "CheckButton"); }},
    {"RadioButton", []() -> Panel* { return new RadioButton(nullptr, "", "RadioButton"); }},
    {"Menu", []() -> Panel* { return new Menu(nullptr, "Menu"); }},
    {"MenuItem", []() -> Panel* { return new MenuItem(nullptr, "", "MenuItem"); }},
    {"ScrollBar", []() -> Panel* { return new ScrollBar(nullptr, "", /*vertical=*/false); }},
    {"ProgressBar", []() -> Panel* { return new ProgressBar(nullptr, ""); }},
    {"ImagePanel", []() -> Panel* { return new ImagePanel(nullptr, "ResourceImagePanel"); }},
    {"AnimatingImagePanel", []() -> Panel* { return new AnimatingImagePanel(nullptr, ""); }},
    {"BitmapImagePanel",
     []() -> Panel* { return new CBitmapImagePanel(nullptr, "BitmapImagePanel"); }},
    {"MessageBox", []() -> Panel* { return new MessageBox("MessageBox", "MessageBoxText"); }},
    {"TextEntry", []() -> Panel* { return new TextEntry(nullptr, ""); }},
    {"ComboBox", []() -> Panel* { return new ComboBox(nullptr, "", kComboBoxLines, true); }},
    {"RichText", []() -> Panel* { return new RichText(nullptr, ""); }},
};

}  // namespace

std::unique_ptr<Panel> CreateControl(std::string_view className) {
  for (const auto& [name, create] : kControlClasses) {
    if (text::EqualsNoCase(name, className)) return std::unique_ptr<Panel>(create());
  }
  return nullptr;
}

std::vector<std::string_view> GetControlClassNames() {
  std::vector<std::string_view> names;
  for (const ControlClass& entry : kControlClasses)
    names.push_back(entry.name);
  return names;
}

}  // namespace skarl2
