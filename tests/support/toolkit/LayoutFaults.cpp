/*
 * Walks the controls of a window and returns a sentence for each fault. Inspect calls itself for
 * containers and holds each visible, named control against its parent and the siblings before it.
 * All levels add to one list, so faults inside a container come before its own.
 */
#include "tests/support/toolkit/LayoutFaults.h"

#include <algorithm>

#include "skarl2/controls/buttons/RadioButton.h"
#include "skarl2/controls/labels/URLLabel.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/lists/CheckButtonList.h"
#include "skarl2/controls/sheets/PropertySheet.h"
#include "skarl2/controls/text/TextEntry.h"
#include "skarl2/controls/windows/Frame.h"

namespace test {

using namespace skarl2;

namespace {

template <typename... Classes>
bool IsOneOf(const Panel& panel) {
  // dynamic_cast also accepts derived classes, which is why callers rule out some of them by name.
  return (dynamic_cast<const Classes*>(&panel) || ...);
}

bool IsInsideParent(const Panel& control) {
  const Rect bounds = control.GetBounds();
  const Size room = control.GetParent()->GetSize();
  // Touching the edge is allowed: in a parent 240 wide, a control at 24 with a width of 216 ends
  // at 240 and fits.
  return bounds.x >= 0 && bounds.y >= 0 && bounds.Right() <= room.wide &&
         bounds.Bottom() <= room.tall;
}

bool CoversTitle(const Panel& control) {
  constexpr int kTitleBottom = 24;
  return dynamic_cast<const Frame*>(control.GetParent()) && control.GetPos().y < kTitleBottom;
}

bool TextFits(Label& label) {
  TextImage& text = *label.GetTextImage();
  if (text.GetWideText().empty()) return true;
  const Size needed = text.GetTextSize();
  // Wrapped text is judged by its height alone.
  return needed.tall <= label.GetTall() &&
         (label.IsWrapping() || needed.wide <= text.GetDrawWidth());
}

bool TakesInput(const Panel& control) {
  if (const auto* entry = dynamic_cast<const TextEntry*>(&control)) return entry->IsEditable();
  // Tab reaches one radio button of a group, and the arrow keys the others.
  return IsOneOf<Button, URLLabel>(control) && !IsOneOf<RadioButton>(control) &&
         control.IsEnabled();
}

// The part of a control that is drawn on; nothing for those that may lie behind others.
Rect InkOf(Panel& control) {
  Rect ink = control.GetBounds();
  if (IsOneOf<Button, TextEntry>(control)) return ink;
  auto* label = dynamic_cast<Label*>(&control);
  // An empty rectangle overlaps nothing.
  if (!label || label->GetWideText().empty()) return {};
  const Point pos = label->GetTextImage()->GetPos();
  const Size size = label->GetTextImage()->GetTextSize();
  // The text's position counts from the label's corner. Its width stops at the label's: 130 of
  // text in a label of 100 gives 100.
  return {ink.x + pos.x, ink.y + pos.y, std::min(size.wide, ink.wide), size.tall};
}

bool Overlap(Rect a, Rect b) {
  // The comparison is strict, so neighbours that share an edge, such as 0 to 10 and 10 to 20, do
  // not overlap.
  return std::max(a.x, b.x) < std::min(a.Right(), b.Right()) &&
         std::max(a.y, b.y) < std::min(a.Bottom(), b.Bottom());
}

void Inspect(Panel& container, std::vector<std::string>& faults) {
  std::vector<Panel*> seen;
  for (Panel* control : container.GetChildren()) {
    if (!control->IsVisible() || control->IsPopup()) continue;
    // Lists scroll their children, and lay them out themselves.
    if (IsOneOf<EditablePanel, PropertySheet>(*control) && !IsOneOf<CheckButtonList>(*control)) {
      // Comes before the name check, so that containers without a name are searched too.
      Inspect(*control, faults);
    }
    // A frame's decoration has no names.
    const std::string name(control->GetName());
    // What lies directly in a property sheet is not judged, though the containers among it were
    // searched above.
    if (name.empty() || IsOneOf<PropertySheet>(container)) continue;

    if (!IsInsideParent(*control)) faults.push_back(name + " lies outside its parent");
    if (CoversTitle(*control)) faults.push_back(name + " covers the title bar");
    if (auto* label = dynamic_cast<Label*>(control); label && !TextFits(*label)) {
      faults.push_back(name + " cuts its text");
    }
    if (TakesInput(*control) && control->GetTabPosition() == 0) {
      faults.push_back(name + " is not in the tab order");
    }
    // Only earlier siblings are in the list, so each pair is compared once.
    for (Panel* sibling : seen) {
      if (Overlap(InkOf(*control), InkOf(*sibling))) {
        faults.push_back(name + " covers " + std::string(sibling->GetName()));
      }
    }
    seen.push_back(control);
  }
}

}  // namespace

std::vector<std::string> FindLayoutFaults(Panel& window) {
  std::vector<std::string> faults;
  Inspect(window, faults);
  return faults;
}

}  // namespace test
