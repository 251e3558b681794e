/*
 * Shows an icon that follows the enabled state of the button and lets presses through only while
 * it is responsive. SetEnabled switches the state and the look together, so ApplySchemeSettings
 * calls it again with the unchanged state once the scheme has supplied icons and colours.
 */
#include "skarl2/controls/windows/FrameSystemButton.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

FrameSystemButton::FrameSystemButton(Panel* parent) : MenuButton(parent, {}, {}) {
  SetEnabled(false);
  SetMouseClickEnabled(MouseCode::kRight, true);
}

const ClassMessageMap& FrameSystemButton::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("FrameSystemButton", MenuButton::GetMessageMap());
  return map;
}

void FrameSystemButton::SetEnabled(bool enabled) {
  MenuButton::SetEnabled(enabled);
  const Look& look = enabled ? normal_ : disabled_;
  // The constructor gets here before a scheme has supplied icons. A look without one leaves the
  // current image alone.
  if (look.icon) SetImageAtIndex(0, look.icon, 0);
  SetBgColor(look.background);
  // Text and background share one colour in all states, so arming or pressing the button shows no
  // highlight.
  SetDefaultColor(look.background, look.background);
  SetArmedColor(look.background, look.background);
  SetDepressedColor(look.background, look.background);
}

void FrameSystemButton::ApplySchemeSettings(IScheme& scheme) {
  MenuButton::ApplySchemeSettings(scheme);
  const auto icon = [&](std::string_view setting) {
    return GetSchemeManager()->GetImage(scheme.GetSettingString(setting));
  };
  normal_ = {icon("TitleBarIcon"), GetSchemeColor("TitleBarBgColor", scheme)};
  disabled_ = {icon("TitleBarDisabledIcon"), GetSchemeColor("TitleBarDisabledBgColor", scheme)};
  SetTextInset(0, 0);
  SetEnabled(IsEnabled());
}

void FrameSystemButton::OnMousePressed(MouseCode code) {
  if (responsive_) MenuButton::OnMousePressed(code);
}

void FrameSystemButton::OnMouseDoublePressed(MouseCode code) {
  if (!responsive_ || code != MouseCode::kLeft) return;
  HideMenu();  // The first click opened it.
  // The close button sends the same message, so the frame handles both ways of closing alike.
  PostMessageToRuntimePanel(GetRuntimeParent(), MakeKeyValues(msg::kCloseFrameButtonPressed));
}

}  // namespace skarl2
