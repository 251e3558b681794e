#include "skarl2/controls/labels/URLLabel.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/OpenAddress.h"

namespace skarl2 {

URLLabel::URLLabel(Panel* parent, std::string_view name, std::string_view textOrToken,
                   std::string_view url)
    : Label(parent, name, textOrToken), url_(url) {}

URLLabel::URLLabel(Panel* parent, std::string_view name, std::u16string_view text,
                   std::string_view url)
    : Label(parent, name, text), url_(url) {}

const ClassMessageMap& URLLabel::GetMessageMap() const {
  static const auto& map = DefineMessageMap("URLLabel", Label::GetMessageMap());
  return map;
}

void URLLabel::OnMousePressed(MouseCode code) {
  if (code == MouseCode::kLeft) OpenAddress(url_);
}

void URLLabel::OnKeyCodeTyped(KeyCode code) {
  if (code != KeyCode::kEnter) return Label::OnKeyCodeTyped(code);
  OpenAddress(url_);
}

void URLLabel::Paint() {
  Label::Paint();
  if (!HasFocus()) return;
  const TextImage& text = *GetTextImage();
  GetSurface()->DrawSetColor(GetFgColor());
  DrawDottedRect(text.GetPos().x, 0, text.GetPos().x + text.GetSize().wide, GetTall());
}

void URLLabel::ApplySchemeSettings(IScheme& scheme) {
  SetFont(scheme.GetFont("DefaultUnderline", IsProportional()));
  Label::ApplySchemeSettings(scheme);
  SetFgColor(scheme.GetColor("URLTextColor", GetFgColor()));
  SetCursor(CursorCode::kHand);
}

void URLLabel::ApplySettings(const KeyValues& settings) {
  Label::ApplySettings(settings);
  const std::string url = settings.GetString("URLText", url_);
  if (!url.starts_with('#')) {
    url_ = url;
  } else if (const auto localized = GetLocalize()->FindToken(url)) {
    url_ = text::ToNarrow(*localized);
  }
}

void URLLabel::GetSettings(KeyValues& settings) {
  Label::GetSettings(settings);
  if (!url_.empty()) settings.Set("URLText", url_);
}

std::string URLLabel::GetDescription() const {
  return Label::GetDescription() + ", string URLText";
}

}  // namespace skarl2
