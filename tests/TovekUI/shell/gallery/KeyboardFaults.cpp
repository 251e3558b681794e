#include "tests/TovekUI/shell/gallery/KeyboardFaults.h"

#include <algorithm>

#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/html/HTML.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/lists/TreeView.h"
#include "skarl2/controls/scrolling/ScrollBar.h"
#include "skarl2/controls/sheets/PropertySheet.h"
#include "skarl2/controls/text/TextEntry.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {

using namespace skarl2;

namespace {

bool TakesKeys(const Panel& control) {
  // A frame's decoration has no names.
  if (control.GetName().empty() || !control.IsEnabled() || control.GetWide() == 0) return false;
  return dynamic_cast<const Button*>(&control) || dynamic_cast<const TextEntry*>(&control) ||
         dynamic_cast<const ListPanel*>(&control) ||
         dynamic_cast<const SectionedListPanel*>(&control) ||
         dynamic_cast<const TreeView*>(&control) || dynamic_cast<const HTML*>(&control);
}

void CollectControls(Panel& container, std::vector<Panel*>& controls) {
  for (Panel* child : container.GetChildren()) {
    if (!child->IsVisible() || child->IsPopup()) continue;
    if (TakesKeys(*child)) {
      controls.push_back(child);
    } else if (!dynamic_cast<ScrollBar*>(child)) {
      CollectControls(*child, controls);
    }
  }
}

Panel* Focused() {
  return Panel::FromRuntimePanel(GetInput()->GetFocus());
}

bool Holds(const Panel& control, const Panel* focus) {
  return focus && (focus == &control || focus->HasParent(control.GetRuntimePanel()));
}

// Tab visits each link of a web page before it leaves.
void TabThroughLinks(const Panel& page) {
  constexpr int kMostLinks = 200;
  for (int link = 0; link < kMostLinks && Focused() == &page; ++link)
    PressKey(KeyCode::kTab);
}

// Tab circles inside a radio group, which is left with Enter, Escape or a hotkey. The walk goes on
// behind the group all the same.
void PressTab(std::vector<Panel*>& stops) {
  if (const auto* page = dynamic_cast<HTML*>(Focused())) return TabThroughLinks(*page);
  auto* radio = dynamic_cast<RadioButton*>(Focused());
  if (!radio) return PressKey(KeyCode::kTab);
  do {
    PressKey(KeyCode::kTab);
    stops.push_back(Focused());
  } while (std::ranges::count(stops, stops.back()) == 1);
  radio->RequestFocusNext();
  Settle();
}

}  // namespace

std::vector<std::string> FindKeyboardFaults(Panel& window) {
  if (!Holds(window, Focused())) return {"the window has no focus"};
  std::vector<Panel*> controls;
  CollectControls(window, controls);

  std::vector<Panel*> stops;
  while (std::ranges::count(stops, Focused()) == 0) {
    stops.push_back(Focused());
    PressTab(stops);
  }
  // What came before the circle closed is never reached again.
  stops.erase(stops.begin(), std::ranges::find(stops, Focused()));

  std::vector<std::string> faults;
  for (const Panel* control : controls) {
    if (!control->IsEnabled()) continue;  // The window has finished its work meanwhile.
    // The arrow keys lead from one tab of a sheet to the others.
    const auto* sheet = dynamic_cast<const PropertySheet*>(control->GetParent());
    const Panel& wanted = sheet ? *sheet->GetActiveTab() : *control;
    if (std::ranges::none_of(stops, [&](const Panel* stop) { return Holds(wanted, stop); })) {
      faults.push_back("Tab does not come round to " + std::string(control->GetName()));
    }
  }
  return faults;
}

}  // namespace test
