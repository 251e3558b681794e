/*
 * Chooses which child takes the focus next and which button Enter presses. A walk looks for the
 * nearest usable child by tab position, then tries the parent's walk, and last wraps around; the
 * child it settles on also decides the current default button. SetCurrentDefaultButton is the one
 * place that changes the current button and tells the old and new ones.
 */
#include "skarl2/controls/layout/FocusNavGroup.h"

#include <cstdint>
#include <limits>

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

namespace {

// Ends a walk that goes up and down through containers in which nothing takes the focus.
constexpr int kMaxNestedWalks = 15;
constexpr int kBeyondLastTabPosition = std::numeric_limits<int>::max();

void TellButton(RuntimePanel button, bool isCurrentDefault) {
  if (!button) return;
  GetSkarl()->PostMessage(
      button, MakeKeyValues(msg::kSetAsCurrentDefaultButton, key::kState, isCurrentDefault));
}

}  // namespace

bool FocusNavGroup::RequestFocusNext(RuntimePanel from) {
  // Counts forward walks nested in one another across all groups, since a parent or a child
  // container can start another. The 15th may no longer leave its container, so it wraps or fails
  // instead of going round for ever.
  static int depth = 0;
  ++depth;
  const bool moved = Walk(from, FocusDirection::kForward, depth < kMaxNestedWalks);
  --depth;
  return moved;
}

bool FocusNavGroup::RequestFocusPrev(RuntimePanel from) {
  return from && Walk(from, FocusDirection::kBackward, /*mayLeave=*/true);
}

bool FocusNavGroup::RequestFocusLast() {
  return Walk(kNoPanel, FocusDirection::kBackward, /*mayLeave=*/false);
}

bool FocusNavGroup::Walk(RuntimePanel from, FocusDirection direction, bool mayLeave) {
  currentFocus_ = {};
  const int end = direction == FocusDirection::kForward ? 0 : kBeyondLastTabPosition;
  // With usable children at 1, 2 and 5, a forward walk from 2 finds 5; from 5 it finds none, so it
  // goes on in the parent or restarts at 0 and finds 1.
  Panel* next = FindNeighbor(from ? GetPanelTree()->GetTabPosition(from) : end, direction);
  if (!next && mayLeave && ContinueInParent(direction)) {
    SetCurrentDefaultButton(kNoPanel);
    return true;
  }
  if (!next) next = FindNeighbor(end, direction);
  if (!next) return false;

  const RuntimePanel focus = next->GetRuntimePanel();
  currentFocus_.SetPanel(next);
  next->RequestFocus(direction);
  UpdateDefaultButton(focus);
  return true;
}

Panel* FocusNavGroup::FindNeighbor(int tabPosition, FocusDirection direction) const {
  Panel* nearest = nullptr;
  std::int64_t nearestDistance = 0;
  for (Panel* child : mainPanel_.GetChildren()) {
    if (child->GetTabPosition() <= 0 || !child->IsVisible() || !child->IsEnabled()) continue;
    // The sign of the direction makes distances ahead positive, and 64 bits hold the difference of
    // any two int positions. A child at the starting position has distance 0 and is passed over;
    // on a tie the first child wins.
    const std::int64_t distance =
        (std::int64_t{child->GetTabPosition()} - tabPosition) * static_cast<int>(direction);
    if (distance > 0 && (!nearest || distance < nearestDistance)) {
      nearest = child;
      nearestDistance = distance;
    }
  }
  return nearest;
}

bool FocusNavGroup::ContinueInParent(FocusDirection direction) {
  const RuntimePanel parent = mainPanel_.GetRuntimeParent();
  if (topLevel_ || !parent || parent == GetSurface()->GetRootPanel()) return false;
  const RuntimePanel container = mainPanel_.GetRuntimePanel();
  return direction == FocusDirection::kForward
             ? GetPanelTree()->RequestFocusNext(parent, container)
             : GetPanelTree()->RequestFocusPrev(parent, container);
}

void FocusNavGroup::UpdateDefaultButton(RuntimePanel focus) {
  const RuntimePanel button = CanButtonBeDefault(focus) ? focus : GetDefaultButton();
  SetCurrentDefaultButton(button);
  // With no button of its own, the group asks the container above, whose OnFindDefaultButton
  // climbs further if need be.
  if (const RuntimePanel parent = mainPanel_.GetRuntimeParent(); parent && !button) {
    GetSkarl()->PostMessage(parent, MakeKeyValues(msg::kFindDefaultButton));
  }
}

RuntimePanel FocusNavGroup::SetCurrentFocus(RuntimePanel focus, RuntimePanel defaultPanel) {
  currentFocus_.SetRuntimePanel(focus);
  // A button chosen by an inner container is kept; only without one does this group choose.
  if (!defaultPanel) defaultPanel = CanButtonBeDefault(focus) ? focus : GetDefaultButton();
  SetCurrentDefaultButton(defaultPanel);
  return defaultPanel;
}

Panel* FocusNavGroup::GetDefaultPanel() const {
  for (Panel* child : mainPanel_.GetChildren()) {
    if (child->GetTabPosition() == 1) return child;
  }
  return nullptr;
}

Panel* FocusNavGroup::FindPanelByHotkey(char16_t character) const {
  for (Panel* child : mainPanel_.GetChildren()) {
    Panel* answering = child->HasHotkey(character);
    if (answering && answering->IsVisible() && answering->IsEnabled()) return answering;
  }
  return nullptr;
}

void FocusNavGroup::SetDefaultButton(Panel* button) {
  if (!button || button->GetRuntimePanel() == GetDefaultButton()) return;
  defaultButton_.SetPanel(button);
  SetCurrentDefaultButton(button->GetRuntimePanel());
}

void FocusNavGroup::SetCurrentDefaultButton(RuntimePanel button, bool tellButtons) {
  const RuntimePanel previous = GetCurrentDefaultButton();
  // Setting the same button again posts nothing; otherwise the old one is told before the new.
  if (button == previous) return;
  currentDefaultButton_.SetRuntimePanel(button);
  if (!tellButtons) return;
  TellButton(previous, false);
  TellButton(button, true);
}

bool FocusNavGroup::CanButtonBeDefault(RuntimePanel panel) {
  KeyValues request("CanBeDefaultButton");
  return GetPanelTree()->RequestInfo(panel, request) && request.GetInt("result") == 1;
}

}  // namespace skarl2
