/*
 * Puts a check image before a toggle's text and posts each accepted selection, while `checkable_`
 * blocks changes and the image's lock shows that.
 */
#include "skarl2/controls/buttons/CheckButton.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

CheckButton::CheckButton(Panel* parent, std::string_view name, std::string_view textOrToken)
    : ToggleButton(parent, name, textOrToken) {
  // The mark takes image slot 0, so the text has to move to slot 1.
  SetTextImageIndex(1);
  SetImageAtIndex(0, &checkImage_, MarkImage::kPreOffset);
}

const ClassMessageMap& CheckButton::GetMessageMap() const {
  static const auto& map = DefineMessageMap(
      "CheckButton", ToggleButton::GetMessageMap(),
      {{msg::kCheckButtonChecked, &CheckButton::OnCheckButtonChecked, key::kPanel}});
  return map;
}

void CheckButton::SetCheckButtonCheckable(bool checkable) {
  checkable_ = checkable;
  checkImage_.SetLocked(!checkable);
  Repaint();
}

void CheckButton::SetSelected(bool selected) {
  if (!checkable_) return;
  // The message carries the requested state, as the toggle has not stored it yet.
  PostActionSignal(MakeKeyValues(msg::kCheckButtonChecked, key::kState, selected));
  ToggleButton::SetSelected(selected);
}

void CheckButton::ApplySchemeSettings(IScheme& scheme) {
  ToggleButton::ApplySchemeSettings(scheme);
  UseMarkLook(checkImage_, scheme);
}

}  // namespace skarl2
