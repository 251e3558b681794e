/*
 * Shows a row of images, one of which can be the label's own text image, and passes focus, clicks
 * and its hotkey on to an associated control. Text changes go through OnTextChanged, which finds
 * the hotkey again and asks for layout and paint. PerformLayout sizes the text image,
 * ComputeAlignment places the row from the images' sizes, and Paint walks the row from there.
 * Applying a scheme sets fonts and colours and empties the slots of the other images, so those
 * must be set again afterwards.
 */
#include "skarl2/controls/labels/Label.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

namespace {

// The longest text that the request "GetText" gets.
constexpr std::size_t kMaxReportedLength = 255;

// A label text of the form "%name%" becomes a token that begins like this.
constexpr std::string_view kVariableToken = "#var_";

std::string_view SchemeColorName(Label::TextColorState state) {
  switch (state) {
    case Label::TextColorState::kDull:
      return "LabelDimText";
    case Label::TextColorState::kBright:
      return "BrightControlText";
    case Label::TextColorState::kBrightBase:
      return "BrightBaseText";
    case Label::TextColorState::kNormal:
      break;
  }
  return "BaseText";
}

bool IsInMiddleRow(ContentAlignment alignment) {
  // Depends on the order of the enumeration: the values from kWest to kEast must be just those of
  // the middle row.
  return alignment >= ContentAlignment::kWest && alignment <= ContentAlignment::kEast;
}

}  // namespace

Label::Label(Panel* parent, std::string_view name, std::string_view textOrToken)
    : Panel(parent, name) {
  textImage_.SetColor({});
  Label::SetText(textOrToken);
}

Label::Label(Panel* parent, std::string_view name, std::u16string_view text) : Panel(parent, name) {
  textImage_.SetColor({});
  Label::SetText(text);
}

const ClassMessageMap& Label::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("Label", Panel::GetMessageMap(),
                       {
                           {msg::kSetText, &Label::OnSetText},
                           {msg::kHotkey, &Label::OnHotkey},
                           {msg::kDialogVariables, &Label::OnDialogVariables},
                       });
  return map;
}

void Label::SetText(std::string_view textOrToken) {
  textImage_.SetText(textOrToken);
  OnTextChanged();
  // An unknown token is shown as raw text, in which OnTextChanged may have taken a "&" for a
  // hotkey, so the hotkey is cleared after that call.
  const bool unknownToken =
      textOrToken.starts_with('#') && textImage_.GetUnlocalizedTextSymbol() == StringIndex::kNone;
  if (unknownToken) SetHotkey(0);
}

void Label::SetText(std::u16string_view text) {
  textImage_.SetText(text);
  OnTextChanged();
}

void Label::OnTextChanged() {
  SetHotkey(CalculateHotkey(GetWideText()));
  InvalidateLayout();
  Repaint();
}

void Label::OnSetText(const KeyValues& message) {
  const KeyValuesType type = message.GetDataType("text");
  if (type == KeyValuesType::kString) SetText(message.GetString("text"));
  if (type == KeyValuesType::kWideString) SetText(message.GetWString("text"));
}

void Label::OnDialogVariables(const KeyValues& variables) {
  const StringIndex token = textImage_.GetUnlocalizedTextSymbol();
  if (token == StringIndex::kNone) return;
  // The built text leaves the image's token in place, so the next message starts from the token
  // again and not from a text already filled in.
  SetText(GetLocalize()->ConstructStringWithVariables(token, variables));
}

bool Label::RequestInfo(KeyValues& request) {
  if (!text::EqualsNoCase(request.GetName(), "GetText")) return Panel::RequestInfo(request);
  request.SetWString("text", GetWideText().substr(0, kMaxReportedLength));
  return true;
}

char16_t Label::CalculateHotkey(std::u16string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // The step inside the test uses up the character after "&", so "&&" goes by as a pair: "Save
    // && E&xit" gives 'x'.
    if (text[i] == u'&' && IsLetterOrDigit(text[++i])) return ToLower(text[i]);
  }
  return 0;
}

Panel* Label::HasHotkey(char16_t character) {
  // CalculateHotkey gives lower case, so the character must be lower case to match; 0 means no
  // hotkey and matches nothing.
  return hotkey_ && character == hotkey_ ? this : nullptr;
}

void Label::SetAssociatedControl(Panel* control) {
  // A label tied to itself would ask itself for focus, so that tie is dropped.
  associate_.SetPanel(control == this ? nullptr : control);
}

bool Label::FocusAssociatedControl() {
  Panel* control = associate_.GetPanel();
  if (!control || IsBuildModeActive()) return false;
  control->RequestFocus();
  return true;
}

void Label::OnHotkey() {
  FocusAssociatedControl();
}

void Label::OnMousePressed(MouseCode) {
  FocusAssociatedControl();
}

void Label::OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) {
  // Labels that name each other would hand the focus round for ever.
  if (subFocus == GetRuntimePanel() && !std::exchange(passingFocus_, true)) {
    // If label A passes the focus to label B and B names A, the second call in A finds the flag
    // set and falls through to Panel, which ends the round.
    const bool passed = FocusAssociatedControl();
    passingFocus_ = false;
    if (passed) return;
  }
  Panel::OnRequestFocus(subFocus, defaultPanel);
}

void Label::SetFont(FontHandle font) {
  textImage_.SetFont(font);
  Repaint();
}

void Label::SetSchemeFont(std::string_view name) {
  if (IScheme* scheme = GetIScheme()) SetFont(scheme->GetFont(name, IsProportional()));
}

void Label::SetFgColor(Color color) {
  if (color == GetFgColor()) return;
  Panel::SetFgColor(color);
  textImage_.SetColor(color);
  Repaint();
}

void Label::SetContentAlignment(ContentAlignment alignment) {
  alignment_ = alignment;
  Repaint();
}

void Label::SetTextInset(int x, int y) {
  textInset_ = {x, y};
  textImage_.SetDrawWidth(GetWide() - x);
}

void Label::SetWrap(bool wrap) {
  wrap_ = wrap;
  textImage_.SetWrap(wrap);
}

void Label::SetTextColorState(TextColorState state) {
  // The colour itself changes only when ApplySchemeSettings next looks up the scheme colour for
  // the state.
  if (std::exchange(textColorState_, state) != state) InvalidateLayout();
}

int Label::AddImage(IImage* image, int preOffset) {
  images_.push_back({image, preOffset});
  InvalidateLayout();
  return GetImageCount() - 1;
}

void Label::SetImageAtIndex(int index, IImage* image, int preOffset) {
  EnsureImageCapacity(index);
  if (IsImageIndex(index) && std::exchange(images_[index].image, image) != image) {
    InvalidateLayout();
  }
  SetImagePreOffset(index, preOffset);
}

void Label::SetImagePreOffset(int index, int preOffset) {
  if (IsImageIndex(index) && std::exchange(images_[index].preOffset, preOffset) != preOffset) {
    InvalidateLayout();
  }
}

void Label::SetImageBounds(int index, int fixedX, int widthLimit) {
  if (!IsImageIndex(index)) return;
  images_[index].fixedX = fixedX;
  images_[index].widthLimit = widthLimit;
}

IImage* Label::GetImageAtIndex(int index) const {
  return IsImageIndex(index) ? images_[index].image : nullptr;
}

void Label::ClearImages() {
  images_.clear();
  // Without this, SetTextImageIndex called with the old index would return early and leave the
  // text without a slot.
  textImageIndex_ = kNoImageIndex;
}

void Label::EnsureImageCapacity(int index) {
  if (index >= GetImageCount()) images_.resize(index + 1);
}

int Label::SetTextImageIndex(int index) {
  if (index == textImageIndex_) return index;
  EnsureImageCapacity(index);
  // The old slot is emptied and not removed, so the indexes of the other images hold. The caller
  // gets the text's former index back.
  if (IsImageIndex(textImageIndex_)) images_[textImageIndex_].image = nullptr;
  if (IsImageIndex(index)) images_[index].image = &textImage_;
  return std::exchange(textImageIndex_, index);
}

Rect Label::ComputeAlignment() const {
  const Size area = GetPaintSize();
  Size row;
  bool tooWide = false;
  // Widths add up and the tallest image sets the height: an icon of 16 by 16 and, after an offset
  // of 4, a text of 60 by 20 make a row of 80 by 20. Fixed positions, width limits and the text
  // indent play no part here.
  for (const LabelImageEntry& entry : images_) {
    if (!entry.image) continue;
    const Size size = entry.image->GetSize();
    row = {row.wide + entry.preOffset + size.wide, std::max(row.tall, size.tall)};
    tooWide |= size.wide > area.wide;
  }
  const Point corner = Align(alignment_, row, area);
  return {tooWide ? 0 : corner.x, corner.y, row.wide, row.tall};
}

Size Label::GetContentSize() {
  if (!GetFont()) SetSchemeFont("Default");
  const Rect row = ComputeAlignment();
  // Layout may have made the text image narrower than its text, so its current width is swapped
  // for that of the whole text: an inset of 5, a row of 60 and a text image of 40 that needs 90
  // give 5 + 60 - 40 + 90 = 115.
  int wide = textInset_.x + row.wide - textImage_.GetSize().wide + textImage_.GetTextSize().wide;
  // The space before each image counts again, and so leaves as much room after the row.
  for (const LabelImageEntry& entry : images_)
    wide += entry.preOffset;
  return {wide, textInset_.y + row.tall};
}

void Label::SizeToContents() {
  const Size content = GetContentSize();
  SetSize(content.wide, content.tall);
}

void Label::PerformLayout() {
  int available = GetWide() - textInset_.x;
  if (GetImageCount() == 1 && textImageIndex_ == 0) {
    // The draw width comes before measuring, since a wrapped text's height depends on it. At a
    // width of 200 and an inset of 10, an unwrapped text of 80 gets a width of 80, while one of
    // 300 is held to 190.
    textImage_.SetDrawWidth(available);
    const Size content = textImage_.GetTextSize();
    textImage_.SetSize(wrap_ ? available : std::min(available, content.wide), content.tall);
  } else if (IsImageIndex(textImageIndex_)) {
    for (const LabelImageEntry& entry : images_) {
      if (entry.image && entry.image != &textImage_) available -= entry.image->GetSize().wide;
    }
    if (available >= 0) textImage_.SetSize(available, textImage_.GetSize().tall);
  }
}

void Label::Paint() {
  // The name from ApplySettings is looked up only now, so it can be that of a sibling made after
  // this label. The exchange empties it, which makes this a single attempt, and ShowsFocus below
  // relies on the result.
  if (!pendingAssociateName_.empty()) {
    SetAssociatedControl(FindSiblingByName(std::exchange(pendingAssociateName_, {})));
  }

  paintedFocused_ = ShowsFocus();
  const Rect row = ComputeAlignment();
  int x = row.x;
  for (const LabelImageEntry& entry : images_) {
    if (!entry.image) continue;
    IImage& image = *entry.image;
    const bool isText = &image == &textImage_;
    const auto [wide, tall] = image.GetSize();

    // A fixed position replaces the running one along with the offset and the text indent, and the
    // images after it follow on from there.
    x = entry.fixedX >= 0 ? entry.fixedX : x + entry.preOffset + (isText ? GetTextIndent() : 0);
    // In the middle row each image is centred in the row's height, so one of 16 in a row of 20
    // sits 2 lower; otherwise they share the row's top.
    const int y = row.y + textInset_.y + (IsInMiddleRow(alignment_) ? (row.tall - tall) / 2 : 0);
    image.SetPos(x, y);
    if (entry.widthLimit >= 0 && wide > entry.widthLimit) image.SetSize(entry.widthLimit, tall);
    if (isText) {
      PaintText();
    } else {
      image.Paint();
    }
    // The width is read again because the limit may have narrowed the image since.
    x += image.GetSize().wide;
  }
}

void Label::OnThink() {
  if (ShowsFocus() != paintedFocused_) Repaint();
}

bool Label::ShowsFocus() const {
  const RuntimePanel control = associate_.GetRuntimePanel();
  return IsEnabled() && control && GetPanelTree()->HasParent(GetInput()->GetFocus(), control);
}

void Label::PaintText() {
  if (IsEnabled()) {
    textImage_.SetColor(paintedFocused_ ? focusTextColor_ : GetFgColor());
    textImage_.Paint();
    return;
  }

  const Point pos = textImage_.GetPos();
  // A disabled text is painted twice, first one pixel right and down in the first colour, then in
  // place in the second. A first colour with no opacity leaves out the lower copy.
  if (disabledColor1_.a > 0) {
    textImage_.SetPos(pos.x + 1, pos.y + 1);
    textImage_.SetColor(disabledColor1_);
    textImage_.Paint();
    GetSurface()->FlushText();
  }
  textImage_.SetPos(pos.x, pos.y);
  textImage_.SetColor(disabledColor2_);
  textImage_.Paint();
}

void Label::DrawDashedLine(int x0, int y0, int x1, int y1, int dashLength, int gapLength) {
  // The step is at least 1, or two zero lengths would keep the loops from ending.
  const int step = std::max(dashLength + gapLength, 1);
  if (x1 - x0 > y1 - y0) {
    for (int x = x0; x <= x1; x += step)
      GetSurface()->DrawFilledRect(x, y0, std::min(x + dashLength, x1), y1);
  } else {
    for (int y = y0; y <= y1; y += step)
      GetSurface()->DrawFilledRect(x0, y, x1, std::min(y + dashLength, y1));
  }
}

void Label::DrawDottedRect(int x0, int y0, int x1, int y1) {
  DrawDashedLine(x0, y0, x1, y0 + 1, 1, 1);
  DrawDashedLine(x0, y0, x0 + 1, y1, 1, 1);
  DrawDashedLine(x0, y1 - 1, x1, y1, 1, 1);
  DrawDashedLine(x1 - 1, y0, x1, y1, 1, 1);
}

void Label::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);

  if (!fontName_.empty()) SetFont(scheme.GetFont(fontName_, IsProportional()));
  if (!GetFont()) SetFont(scheme.GetFont("Default", IsProportional()));
  if (wrap_) {
    textImage_.SetSize(GetWide() - textInset_.x, GetTall());
  } else {
    textImage_.ResizeImageToContent();
  }
  for (LabelImageEntry& entry : images_) {
    // The slots stay, with their indexes and offsets; only the pointers go.
    if (entry.image != &textImage_) entry.image = nullptr;
  }

  disabledColor1_ = GetSchemeColor("DisabledFgColor1", scheme);
  disabledColor2_ = GetSchemeColor("DisabledFgColor2", scheme);
  SetBgColor(GetSchemeColor("LabelBgColor", scheme));
  SetFgColor(GetSchemeColor(SchemeColorName(textColorState_), scheme));
  focusTextColor_ = GetSchemeColor("BrightControlText", scheme);
  InvalidateLayout();
}

void Label::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);

  // A missing key keeps the present text, while an empty value clears it.
  if (settings.FindKey("labelText")) ApplyLabelText(settings.PeekString("labelText"));
  if (const auto alignment = ParseContentAlignment(settings.PeekString("textAlignment"))) {
    SetContentAlignment(*alignment);
  }
  if (std::string associate = settings.PeekString("associate"); !associate.empty()) {
    pendingAssociateName_ = std::move(associate);
  }
  if (settings.GetInt("dulltext") == 1) {
    SetTextColorState(TextColorState::kDull);
  } else {
    SetTextColorState(settings.GetInt("brighttext") == 1 ? TextColorState::kBright
                                                         : TextColorState::kNormal);
  }
  // An empty font name matters only if a named font was in use, and then the label goes back to
  // "Default".
  if (std::string font = settings.PeekString("font"); !font.empty() || !fontName_.empty()) {
    fontName_ = std::move(font);
    SetSchemeFont(fontName_.empty() ? "Default" : fontName_);
  }
  SetWrap(settings.GetInt("wrap") > 0);
  InvalidateLayout(/*layoutNow=*/true);
}

void Label::ApplyLabelText(const std::string& labelText) {
  if (!labelText.starts_with('%') || !labelText.ends_with('%')) return SetText(labelText);
  // The text "%name%" is added under "var_%name%" with itself as the value, so the label shows
  // "%name%" until dialog variables arrive. The token is what OnDialogVariables builds from; a
  // label without one ignores that message.
  const std::string token = std::string(kVariableToken) + labelText;
  GetLocalize()->AddString(token.substr(1), text::ToWide(labelText));
  SetText(token);
}

void Label::GetSettings(KeyValues& settings) {
  Panel::GetSettings(settings);

  std::string labelText = textImage_.GetUnlocalizedText();
  // Takes off what ApplyLabelText put on, so "#var_%name%" is saved as "%name%" again.
  if (text::StartsWithNoCase(labelText, kVariableToken)) labelText.erase(0, kVariableToken.size());
  settings.SetString("labelText", labelText);
  settings.SetString("textAlignment", ContentAlignmentWord(alignment_));
  if (const Panel* control = associate_.GetPanel()) {
    settings.SetString("associate", control->GetName());
  }
  settings.Set("dulltext", textColorState_ == TextColorState::kDull);
  settings.Set("brighttext", textColorState_ == TextColorState::kBright);
  if (!fontName_.empty()) settings.SetString("font", fontName_);
  settings.Set("wrap", wrap_);
}

std::string Label::GetDescription() const {
  return Panel::GetDescription() +
         ", string labelText, string associate, alignment textAlignment, int wrap, int dulltext, "
         "int brighttext, string font";
}

}  // namespace skarl2
