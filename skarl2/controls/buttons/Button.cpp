/*
 * Turns mouse and key input into clicks, and a click into a posted copy of the button's command.
 * Keys go through the mouse handlers, so both follow the same activation type, and a completed
 * press ends in `DoClick`. The flags for armed, selected, forced and default are changed through
 * `Restyle`, which asks for a new layout when a value differs. `PerformLayout` then picks the
 * border and colours from those flags.
 */
#include "skarl2/controls/buttons/Button.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/OpenAddress.h"

namespace skarl2 {
namespace {

constexpr int kTextInset = 6;
constexpr int kContentPadding = 8;
constexpr int kFocusMargin = 2;
constexpr Color kBlack = {0, 0, 0, 255};
constexpr std::string_view kUrlPrefix = "url ";

bool IsPressKey(KeyCode code) {
  return code == KeyCode::kEnter || code == KeyCode::kSpace;
}

void Play(const std::string& sound) {
  if (!sound.empty()) GetSurface()->PlaySound(sound);
}

// A command that has the prefix but no "://" opens nothing; it is still posted like any other. Of
// "url " and an address, the first four characters are cut off.
void OpenAddressOf(const KeyValues& message) {
  if (!text::EqualsNoCase(message.GetName(), "Command")) return;
  const std::string command = message.PeekString("command");
  if (text::StartsWithNoCase(command, kUrlPrefix) && command.find("://") != std::string::npos) {
    OpenAddress(command.substr(kUrlPrefix.size()));
  }
}

}  // namespace

Button::Button(Panel* parent, std::string_view name, std::string_view textOrToken)
    : Label(parent, name, textOrToken) {
  SetTextInset(kTextInset, 0);
  SetTextColorState(TextColorState::kBrightBase);
}

Button::Button(Panel* parent, std::string_view name, std::u16string_view text)
    : Button(parent, name, "") {
  Label::SetText(text);
}

const ClassMessageMap& Button::GetMessageMap() const {
  static const auto& map = DefineMessageMap(
      "Button", Label::GetMessageMap(),
      {
          {"PressButton", &Button::DoClick},
          {"SetAsDefaultButton", &Button::SetAsDefaultButton, "state"},
          {msg::kSetAsCurrentDefaultButton, &Button::SetAsCurrentDefaultButton, key::kState},
          {msg::kSetState, &Button::OnSetState, key::kState},
      });
  return map;
}

// Answers are written into the request itself. A button without a command reports an empty one,
// and names not known here go on to the label.
bool Button::RequestInfo(KeyValues& request) {
  const std::string& name = request.GetName();
  if (text::EqualsNoCase(name, "CanBeDefaultButton")) {
    request.Set("result", CanBeDefaultButton());
  } else if (text::EqualsNoCase(name, "GetState")) {
    request.Set("state", selected_);
  } else if (text::EqualsNoCase(name, "GetCommand")) {
    request.Set("command", command_ ? command_->PeekString("command") : "");
  } else {
    return Label::RequestInfo(request);
  }
  return true;
}

void Button::SetCommand(std::string_view command) {
  SetCommand(MakeKeyValues(msg::kCommand, key::kCommand, command));
}

// The button is selected just while the signal goes out, so it ends unselected. Both calls are
// virtual, and a subclass that overrides `SetSelected` sees true and then false.
void Button::DoClick() {
  SetSelected(true);
  FireActionSignal();
  Play(releasedSound_);
  SetSelected(false);
}

void Button::FireActionSignal() {
  if (!command_) return;
  OpenAddressOf(*command_);
  // A copy goes out because the button keeps its command for the next click.
  PostActionSignal(command_->MakeCopy());
}

void Button::SetArmed(bool armed) {
  // This must look at the old flag, so that arming an armed button again stays silent.
  if (armed && !armed_) Play(armedSound_);
  Restyle(armed_, armed);
}

void Button::SetSelected(bool selected) {
  Restyle(selected_, selected);
}

void Button::ForceDepressed(bool depressed) {
  Restyle(forceDepressed_, depressed);
}

// Repaints even when the state was already the same and `Restyle` did nothing.
void Button::OnSetState(bool selected) {
  SetSelected(selected);
  Repaint();
}

void Button::SetEnabled(bool enabled) {
  if (enabled == IsEnabled()) return;
  Label::SetEnabled(enabled);
  // A button enabled under a resting cursor gets no new enter event, so it is armed here. Going
  // round `SetArmed` keeps the armed sound from playing.
  Restyle(armed_, enabled && IsUnderMouse());
}

void Button::SetMouseClickEnabled(MouseCode code, bool enabled) {
  mouseClickMask_ = enabled ? mouseClickMask_ | MouseBit(code) : mouseClickMask_ & ~MouseBit(code);
}

void Button::SetAsDefaultButton(bool isDefault) {
  MarkAsDefault(isDefault, "DefaultButtonSet");
}

void Button::SetAsCurrentDefaultButton(bool isDefault) {
  MarkAsDefault(isDefault, "CurrentDefaultButtonSet");
}

// The parent hears only of a change from false to true, so the old flag is tested before it is
// replaced. Clearing the mark sends nothing.
void Button::MarkAsDefault(bool isDefault, std::string_view messageToParent) {
  if (isDefault && !isDefault_ && GetRuntimeParent()) {
    PostMessageToRuntimePanel(GetRuntimeParent(),
                              MakeKeyValues(messageToParent, "button", static_cast<Panel*>(this)));
  }
  Restyle(isDefault_, isDefault);
}

void Button::ApplySettings(const KeyValues& settings) {
  Label::ApplySettings(settings);
  SetTextColorState(TextColorState::kBrightBase);
  // Settings can add a command or the default mark but not take them away: an empty command or a
  // false "default" leaves what was there.
  if (const std::string command = settings.GetString("command"); !command.empty()) {
    SetCommand(command);
  }
  if (settings.GetBool("default") && CanBeDefaultButton()) SetAsDefaultButton(true);
}

void Button::GetSettings(KeyValues& settings) {
  Label::GetSettings(settings);
  if (command_) settings.Set("command", command_->PeekString("command"));
  settings.Set("default", isDefault_);
}

std::string Button::GetDescription() const {
  return Label::GetDescription() + ", string command, int default";
}

// Content of 60 by 13 gives a button of 68 by 21.
void Button::SizeToContents() {
  const Size content = GetContentSize();
  SetSize(content.wide + kContentPadding, content.tall + kContentPadding);
}

void Button::ApplySchemeSettings(IScheme& scheme) {
  Label::ApplySchemeSettings(scheme);
  defaultBorder_ = scheme.GetBorder("ButtonBorder");
  depressedBorder_ = scheme.GetBorder("ButtonDepressedBorder");
  keyFocusBorder_ = scheme.GetBorder("ButtonKeyFocusBorder");

  // Missing armed and depressed colours fall back to the plain button colours, and those to the
  // panel's present ones, so `fg` and `bg` are looked up first.
  const Color fg = scheme.GetColor("ButtonFgColor", GetFgColor());
  const Color bg = scheme.GetColor("ButtonBgColor", GetBgColor());
  defaultColors_ = {fg, bg};
  armedColors_ = {scheme.GetColor("ButtonArmedFgColor", fg),
                  scheme.GetColor("ButtonArmedBgColor", bg)};
  depressedColors_ = {scheme.GetColor("ButtonDepressedFgColor", fg),
                      scheme.GetColor("ButtonDepressedBgColor", bg)};
  focusColor_ = scheme.GetColor("ButtonFocusBorder", kBlack);
  // The fields above are set without `Restyle`, so the layout has to be asked for here.
  InvalidateLayout();
}

// Depressed is tested first because a pushed button is usually armed as well.
const Button::Colors& Button::CurrentColors() const {
  if (IsDepressed()) return depressedColors_;
  return armed_ ? armedColors_ : defaultColors_;
}

IBorder* Button::GetBorder(bool depressed, bool /*armed*/, bool /*selected*/, bool keyFocus) {
  if (depressed) return depressedBorder_;
  // An enabled default button shows the key-focus border even while the focus is elsewhere.
  const bool takesEnter = keyFocus || (isDefault_ && IsEnabled());
  return buttonBorderEnabled_ && takesEnter ? keyFocusBorder_ : defaultBorder_;
}

void Button::PerformLayout() {
  SetBorder(GetBorder(IsDepressed(), armed_, selected_, HasFocus()));
  SetFgColor(GetButtonFgColor());
  SetBgColor(GetButtonBgColor());
  Label::PerformLayout();
  Repaint();
}

// The built-in inset keeps a text off the left edge, and must not push a centred one aside.
int Button::GetTextIndent() const {
  // The count of 1 means that there is a text and no picture beside it. A centred text with the
  // built-in inset of 6 gets 0, while one with an inset of 10 keeps 10.
  const bool centred = GetContentAlignment() == ContentAlignment::kCenter && GetImageCount() == 1;
  return centred && GetTextInset().x == kTextInset ? 0 : GetTextInset().x;
}

void Button::Paint() {
  Label::Paint();
  if (HasFocus() && IsEnabled()) {
    const auto [wide, tall] = GetPaintSize();
    // In a button of 80 by 24 the corners are (2, 2) and (78, 22).
    DrawFocusBorder(kFocusMargin, kFocusMargin, wide - kFocusMargin, tall - kFocusMargin);
  }
}

void Button::DrawFocusBorder(int x0, int y0, int x1, int y1) {
  GetSurface()->DrawSetColor(focusColor_);
  DrawDottedRect(x0, y0, x1, y1);
}

void Button::OnSetFocus() {
  InvalidateLayout();
  Label::OnSetFocus();
}

void Button::OnKillFocus() {
  // The key's release will go to another panel.
  if (heldByKey_) {
    heldByKey_ = false;
    SetArmed(false);
    // Of the activation types, this is the one where a press leaves the button selected.
    if (activationType_ == ButtonActivationType::kOnPressAndRelease) SetSelected(false);
  }
  InvalidateLayout();
  Label::OnKillFocus();
}

bool Button::IsUnderMouse() const {
  return GetInput()->GetMouseOver() == GetRuntimePanel();
}

void Button::OnCursorEntered() {
  if (IsEnabled()) SetArmed(true);
}

void Button::OnCursorExited() {
  // While a key holds the button, the cursor may leave without undoing the press.
  if (!heldByKey_) SetArmed(false);
}

void Button::OnMousePressed(MouseCode code) {
  if (!IsEnabled() || !IsMouseClickEnabled(code)) return;
  // The click is complete here, without the depressed sound, and the later release is ignored.
  if (activationType_ == ButtonActivationType::kOnPress) {
    DoClick();
    return;
  }
  Play(depressedSound_);
  if (useCaptureMouse_ && activationType_ == ButtonActivationType::kOnPressAndRelease) {
    RequestFocus();
    SetSelected(true);
    // With the capture, the release arrives here even if the cursor has left the button, so the
    // press can be ended.
    GetInput()->SetMouseCapture(GetRuntimePanel());
  }
}

void Button::OnMouseReleased(MouseCode code) {
  // The capture is given up before any early return, or the mouse would stay tied to this button.
  if (useCaptureMouse_) GetInput()->SetMouseCapture(kNoPanel);
  if (activationType_ == ButtonActivationType::kOnPress || !IsMouseClickEnabled(code)) return;
  // `selected_` tells that the press began here; a release after a press elsewhere does nothing.
  if (activationType_ == ButtonActivationType::kOnPressAndRelease && !selected_) return;
  // A key needs no cursor over the button. With the mouse, pressing, dragging off and letting go
  // only deselects.
  if (IsEnabled() && (heldByKey_ || IsUnderMouse())) {
    DoClick();
  } else {
    SetSelected(false);
  }
}

void Button::OnKeyCodePressed(KeyCode code) {
  heldByKey_ = IsPressKey(code);
  if (!heldByKey_) {
    Label::OnKeyCodePressed(code);
    return;
  }
  // Arming comes first so that the press shows as depressed at once. Since the key then acts as
  // the left mouse button, turning off left clicks turns off Enter and Space too.
  SetArmed(IsEnabled());
  OnMousePressed(MouseCode::kLeft);
  // The press may have captured the mouse, which a key has no use for.
  GetInput()->SetMouseCapture(kNoPanel);
}

void Button::OnKeyCodeReleased(KeyCode code) {
  // The click may destroy the button, so the handle is checked before members are touched again.
  const PanelHandle self(this);
  if (heldByKey_ && IsPressKey(code)) {
    SetArmed(true);
    OnMouseReleased(MouseCode::kLeft);
  } else {
    Label::OnKeyCodeReleased(code);
  }
  if (!self) return;
  // Cleared only now, because `OnMouseReleased` needs it to accept a release away from the cursor.
  heldByKey_ = false;
  SetArmed(false);
}

}  // namespace skarl2
