/*
 * Keeps one button selected among siblings that share a remembered tab position, without any
 * object for the group. Selecting a button posts a numbered message to its siblings, and those of
 * the same group deselect themselves when it arrives. The arrow keys focus and select a neighbour
 * by its sub-position, going round at the ends.
 */
#include "skarl2/controls/buttons/RadioButton.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skarl2 {
namespace {

// One rising count serves all radio buttons, so a larger number means a later selection.
int NextSelectionNumber() {
  static int last = 0;
  return ++last;
}

}  // namespace

RadioButton::RadioButton(Panel* parent, std::string_view name, std::string_view textOrToken)
    : ToggleButton(parent, name, textOrToken) {
  SetTextImageIndex(1);
  SetImageAtIndex(0, &radioImage_, MarkImage::kPreOffset);
}

const ClassMessageMap& RadioButton::GetMessageMap() const {
  static const auto& map =
      DefineMessageMap("RadioButton", ToggleButton::GetMessageMap(),
                       {{"RadioButtonChecked", &RadioButton::OnRadioButtonChecked}});
  return map;
}

// Of a group, only the selected member is in the tab order.
void RadioButton::SetSelected(bool selected) {
  if (selected) {
    if (!IsEnabled()) return;
    SetTabPosition(radioTabPosition_);
    AnnounceSelection();
  } else {
    // Only a position other than 0 is remembered. A button at 3 stores 3 and goes to 0;
    // deselecting it again must not overwrite the 3.
    if (GetTabPosition() != 0) radioTabPosition_ = GetTabPosition();
    SetTabPosition(0);
  }
  ToggleButton::SetSelected(selected);
}

void RadioButton::AnnounceSelection() {
  selectionNumber_ = NextSelectionNumber();
  auto message = MakeKeyValues("RadioButtonChecked", "panel", static_cast<Panel*>(this),
                               "tabposition", radioTabPosition_);
  const RuntimePanel parent = GetRuntimeParent();
  for (int i = 0; i < GetPanelTree()->GetChildCount(parent); ++i) {
    const RuntimePanel sibling = GetPanelTree()->GetChild(parent, i);
    if (sibling == GetRuntimePanel()) continue;
    auto copy = message->MakeCopy();
    // Only the siblings' copies carry the number; the action signal goes out without it.
    copy->Set("selection", selectionNumber_);
    PostMessageToRuntimePanel(sibling, std::move(copy));
  }
  RequestFocus();
  PostActionSignal(std::move(message));
}

void RadioButton::OnRadioButtonChecked(const KeyValues& message) {
  // This button may have been selected while the message was on its way.
  if (message.GetInt("selection", std::numeric_limits<int>::max()) < selectionNumber_) return;
  if (message.GetInt("tabposition") == radioTabPosition_) SetSelected(false);
}

void RadioButton::OnKeyCodeTyped(KeyCode code) {
  // On a selected button, Enter and Space fall through to the toggle.
  if ((code == KeyCode::kEnter || code == KeyCode::kSpace) && !IsSelected()) {
    SetSelected(true);
  } else if (code == KeyCode::kTab) {
    // Tab moves the focus within the group without selecting.
    FocusNeighbour(1);
  } else if (code == KeyCode::kUp || code == KeyCode::kLeft) {
    SelectNeighbour(-1);
  } else if (code == KeyCode::kDown || code == KeyCode::kRight) {
    SelectNeighbour(1);
  } else {
    ToggleButton::OnKeyCodeTyped(code);
  }
}

// With positions 0, 1 and 2, going forward from 2 finds no 3 and returns 0; going back from 0
// finds no -1 and returns 2. The search includes this button, so one alone in its group gets
// itself.
RadioButton* RadioButton::FindNeighbourRadio(int direction) const {
  if (!GetParent()) return nullptr;
  RadioButton* otherEnd = nullptr;
  int highest = 0;
  for (Panel* sibling : GetParent()->GetChildren()) {
    auto* radio = dynamic_cast<RadioButton*>(sibling);
    if (!radio || radio->radioTabPosition_ != radioTabPosition_) continue;
    const int position = radio->subTabPosition_;
    // The wider type keeps the sum from overflowing at the largest position.
    if (position == std::int64_t{subTabPosition_} + direction) return radio;
    if (!otherEnd || (direction > 0 ? position == 0 : position > highest)) {
      otherEnd = radio;
      highest = std::max(highest, position);
    }
  }
  return otherEnd;
}

RadioButton* RadioButton::FocusNeighbour(int direction) {
  RadioButton* neighbour = FindNeighbourRadio(direction);
  if (neighbour) neighbour->RequestFocus();
  return neighbour;
}

void RadioButton::SelectNeighbour(int direction) {
  // A disabled neighbour is asked to take the focus but refuses the selection.
  if (RadioButton* neighbour = FocusNeighbour(direction)) neighbour->SetSelected(true);
}

void RadioButton::ApplySchemeSettings(IScheme& scheme) {
  ToggleButton::ApplySchemeSettings(scheme);
  SetContentAlignment(ContentAlignment::kWest);
  UseMarkLook(radioImage_, scheme);
}

void RadioButton::ApplySettings(const KeyValues& settings) {
  ToggleButton::ApplySettings(settings);
  SetTextColorState(TextColorState::kNormal);
  subTabPosition_ = settings.GetInt("SubTabPosition");
  // Read after the base has applied its settings, and kept because deselecting sets the panel's
  // own position to 0.
  radioTabPosition_ = GetTabPosition();
}

void RadioButton::GetSettings(KeyValues& settings) {
  ToggleButton::GetSettings(settings);
  settings.Set("SubTabPosition", subTabPosition_);
  // Written after the base's settings, so that an unselected button saves its group's position and
  // not 0.
  settings.Set("TabPosition", radioTabPosition_);
}

std::string RadioButton::GetDescription() const {
  return ToggleButton::GetDescription() + ", int SubTabPosition";
}

}  // namespace skarl2
