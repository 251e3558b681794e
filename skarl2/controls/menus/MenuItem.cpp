/*
 * Makes a button act as a row of a Menu: plain, with a check mark, or with an arrow and a cascade
 * that becomes its child. The cursor handlers only post messages to the menu, which decides by its
 * keyboard mode whether to call back ArmItem, DisarmItem and OpenCascadeMenu. A choice runs
 * through FireActionSignal, which tells the menu before the item's own targets. A change of text,
 * font or scheme drops the cached content width and tells the menu that its width is stale.
 */
#include "skarl2/controls/menus/MenuItem.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/menus/Menu.h"

namespace skarl2 {
namespace {

constexpr int kCheckPreOffset = 6;
constexpr int kCheckGap = 4;
// Characters that PlaceGlyph's Marlett font draws as symbols; in a text font they would show as
// themselves.
constexpr std::u16string_view kArrowGlyphs = u" 4";
constexpr char16_t kCheckGlyph = u'a';

// The check mark of an item, in the colours of its text.
class MenuItemCheckImage : public TextImage {
 public:
  // The letter only gives the image a size, since Paint draws kCheckGlyph instead. The item owns
  // this image through glyph_, so item_ stays valid.
  explicit MenuItemCheckImage(const MenuItem& item) : TextImage(u"g"), item_(item) {}

  // IImage:
  void Paint() override {
    if (!item_.IsChecked()) return;
    DrawSetTextFont(GetFont());
    // A disabled mark is drawn twice, the first one pixel down and right, for an engraved look.
    if (!item_.IsEnabled()) {
      DrawSetTextColor(item_.GetDisabledFgColor1());
      DrawUnicodeChar(1, 1, kCheckGlyph);
    }
    DrawSetTextColor(item_.IsEnabled() ? item_.GetButtonFgColor() : item_.GetDisabledFgColor2());
    DrawUnicodeChar(0, 0, kCheckGlyph);
  }

 private:
  const MenuItem& item_;
};

}  // namespace

MenuItem::MenuItem(Menu* menu, std::string_view name, std::string_view textOrToken,
                   Menu* cascadeMenu, bool checkable)
    : Button(menu, name, textOrToken),
      cascadeMenu_(cascadeMenu),
      checkable_(checkable && !cascadeMenu) {
  InitItem();
}

MenuItem::MenuItem(Menu* menu, std::string_view name, std::u16string_view text, Menu* cascadeMenu,
                   bool checkable)
    : MenuItem(menu, name, "", cascadeMenu, checkable) {
  Button::SetText(text);
}

void MenuItem::InitItem() {
  SetButtonActivationType(ButtonActivationType::kOnRelease);
  SetButtonBorderEnabled(false);
  SetUseCaptureMouse(false);
  if (HasMenu()) {
    // As parent and signal target of the cascade, the item links the two menus:
    // Menu::GetParentMenu climbs through it, and the cascade's MenuClose arrives at OnKillFocus.
    cascadeMenu_->SetParent(this);
    cascadeMenu_->AddActionSignalTarget(this);
    glyph_ = std::make_unique<TextImage>(kArrowGlyphs);
  } else if (checkable_) {
    // The mark takes image 0, so the text moves to 1.
    SetTextImageIndex(1);
    glyph_ = std::make_unique<MenuItemCheckImage>(*this);
  }
}

const ClassMessageMap& MenuItem::GetMessageMap() const {
  static const auto& map = DefineMessageMap("MenuItem", Button::GetMessageMap(),
                                            {
                                                {msg::kMenuClose, &MenuItem::OnKillFocus},
                                                {"ArmItem", &MenuItem::ArmItem},
                                                {"DisarmItem", &MenuItem::DisarmItem},
                                                {msg::kKeyModeSet, &MenuItem::OnKeyModeSet},
                                            });
  return map;
}

Menu* MenuItem::GetMenu() const {
  return cascadeMenu_.Get();
}

Menu* MenuItem::GetParentMenu() const {
  return dynamic_cast<Menu*>(GetParent());
}

bool MenuItem::IsMenuInKeyboardMode() const {
  return GetParentMenu() && GetParentMenu()->IsKeyboardMode();
}

void MenuItem::ArmItem() {
  if (Menu* menu = GetParentMenu()) menu->CloseOtherMenus(this);
  SetArmed(true);
}

void MenuItem::DisarmItem() {
  // Button's handler is called by name, because MenuItem::OnCursorExited would post to the menu,
  // which answers with DisarmItem, without end. An item with a cascade stays armed until
  // CloseCascadeMenu.
  if (!HasMenu()) Button::OnCursorExited();
}

void MenuItem::OpenCascadeMenu() {
  if (!HasMenu() || !IsEnabled()) return;
  ArmItem();
  cascadeMenu_->InvalidateLayout(/*layoutNow=*/true);
  cascadeMenu_->SetVisible(true);
}

void MenuItem::CloseCascadeMenu() {
  if (!HasMenu()) return;
  cascadeMenu_->SetVisible(false);
  SetArmed(false);
}

void MenuItem::SetChecked(bool checked) {
  checked_ = checked && checkable_;
  Repaint();
}

void MenuItem::SetUserData(const KeyValues* data) {
  userData_ = data ? data->MakeCopy() : nullptr;
}

KeyValues* MenuItem::GetUserData() const {
  // The cascade's active row is 0 until a choice is made, so its first item's data is the default.
  return HasMenu() ? cascadeMenu_->GetItemUserData(cascadeMenu_->GetActiveItem()) : userData_.get();
}

void MenuItem::FireActionSignal() {
  if (HasMenu()) {
    // The mouse opens a cascade by pointing at it.
    if (IsMenuInKeyboardMode()) OpenCascadeMenu();
    return;
  }
  PostMessageToRuntimePanel(GetRuntimeParent(), MakeKeyValues(msg::kMenuItemSelected, key::kPanel,
                                                              static_cast<Panel*>(this)));
  Button::FireActionSignal();
  SetChecked(!checked_);
}

void MenuItem::SetText(std::string_view textOrToken) {
  Button::SetText(textOrToken);
  OnContentChanged();
}

void MenuItem::SetText(std::u16string_view text) {
  Button::SetText(text);
  OnContentChanged();
}

void MenuItem::SetFont(FontHandle font) {
  Button::SetFont(font);
  OnContentChanged();
}

void MenuItem::OnContentChanged() {
  contentWidth_.reset();
  if (Menu* menu = GetParentMenu()) menu->InvalidateWidth();
}

int MenuItem::GetContentWidth() {
  // Cached without the inset, which is added back below: a content of 90 with an inset of 6 is
  // kept as 84, and an end inset of 8 makes the answer 98.
  if (!contentWidth_) contentWidth_ = GetContentSize().wide - GetTextInset().x;
  return GetTextInset().x + *contentWidth_ + endInset_;
}

Size MenuItem::GetArrowImageSize() const {
  return HasMenu() ? glyph_->GetSize() : Size{};
}

Size MenuItem::GetCheckImageSize() const {
  if (!checkable_) return {};
  return {kCheckPreOffset + glyph_->GetSize().wide, glyph_->GetSize().tall};
}

void MenuItem::ApplySchemeSettings(IScheme& scheme) {
  // Button's settings come first, since the colours they leave are the fallbacks below.
  Button::ApplySchemeSettings(scheme);
  SetDefaultColor(scheme.GetColor("Menu/FgColor", GetFgColor()),
                  scheme.GetColor("Menu/BgColor", GetBgColor()));
  const Color armedFg = scheme.GetColor("Menu/ArmedFgColor", GetFgColor());
  const Color armedBg = scheme.GetColor("Menu/ArmedBgColor", GetBgColor());
  SetArmedColor(armedFg, armedBg);
  SetDepressedColor(armedFg, armedBg);
  SetTextInset(text::ParseInt(scheme.GetSettingString("Menu/TextInset")), 0);
  endInset_ = text::ParseInt(scheme.GetSettingString("Menu/EndInset"));
  if (glyph_) PlaceGlyph(scheme);
  OnContentChanged();
}

void MenuItem::PlaceGlyph(IScheme& scheme) {
  glyph_->SetFont(scheme.GetFont("Marlett", IsProportional()));
  glyph_->ResizeImageToContent();
  if (checkable_) {
    // Must follow the resize, which would undo it. A glyph 12 wide becomes 16, and
    // GetCheckImageSize answers 22 with the offset.
    glyph_->SetSize(glyph_->GetSize().wide + kCheckGap, glyph_->GetSize().tall);
    SetImageAtIndex(0, glyph_.get(), kCheckPreOffset);
  } else {
    SetImageAtIndex(1, glyph_.get(), 0);
  }
}

void MenuItem::PerformLayout() {
  Button::PerformLayout();
  // What follows the text, an arrow or the dots of a cut, keeps clear of the edge.
  const int room = GetWide() - GetTextInset().x - GetCheckImageSize().wide -
                   GetArrowImageSize().wide - endInset_;
  const Size text = GetTextImageSize();
  // A 200 wide item with inset 6, arrow 16 and end inset 8 has room for 170, so a text of 190 is
  // cut to that. In an item too narrow for the rest, room is negative and the text gets 0.
  if (text.wide > room) SetTextImageSize(std::max(room, 0), text.tall);
  if (glyph_) glyph_->SetColor(IsEnabled() ? GetButtonFgColor() : GetDisabledFgColor2());
}

void MenuItem::OnKillFocus() {
  if (Menu* menu = GetParentMenu()) menu->OnKillFocus();
}

void MenuItem::OnKeyModeSet() {
  PostMessageToRuntimePanel(GetRuntimeParent(), MakeKeyValues(msg::kKeyModeSet));
}

void MenuItem::OnCursorEntered() {
  PostCursorMessage(msg::kCursorEnteredMenuItem);
}

void MenuItem::OnCursorExited() {
  PostCursorMessage(msg::kCursorExitedMenuItem);
}

void MenuItem::PostCursorMessage(std::string_view name) {
  GetSkarl()->PostMessage(GetRuntimeParent(), MakeKeyValues(name, key::kSPanel, GetRuntimePanel()));
}

void MenuItem::OnCursorMoved(int x, int y) {
  // The menu ignored the cursor's entry while the keyboard was in charge.
  if (IsMenuInKeyboardMode()) OnCursorEntered();
  // Sent last, as Menu::OnCursorMoved ends the keyboard mode that the test above asks about. The
  // entry was only posted, so the menu handles it with that mode off.
  SendToParent(MakeKeyValues(msg::kOnCursorMoved, key::kX, x, key::kY, y));
}

void MenuItem::OnKeyCodeReleased(KeyCode code) {
  // With the keyboard in charge, Menu::HandleKey already opens the cascade when the key is typed.
  if (!HasMenu() || !IsMenuInKeyboardMode()) Button::OnKeyCodeReleased(code);
}

}  // namespace skarl2
