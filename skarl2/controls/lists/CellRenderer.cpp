/*
 * Draws one table cell at a time: an optional filled background, then a text or an image centred
 * in height. The caller sets background and content and then calls Paint, which shortens a long
 * text first. Whatever was set stays until it is replaced, so a caller must set both for each
 * cell.
 */
#include "skarl2/controls/lists/CellRenderer.h"

#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/lists/ListSupport.h"

namespace skarl2 {
namespace {

constexpr int kTextIndent = 3;
constexpr int kTextMargins = 5;
constexpr int kEllipsisDots = 3;
constexpr std::size_t kMaxTextLength = 255;

}  // namespace

void CellRenderer::SetText(std::u16string_view text, Color color) {
  showsText_ = true;
  text_.SetText(AsCellText(text.substr(0, kMaxTextLength)));
  text_.SetColor(color);
}

void CellRenderer::SetImage(IImage* image) {
  showsText_ = false;
  image_ = image;
}

int CellRenderer::GetContentWidth() {
  IImage* content = showsText_ ? &text_ : image_;
  return content ? content->GetContentSize().wide : 0;
}

// Nothing clips a cell, and a TextImage leaves its first character out of the width it keeps to.
void CellRenderer::FitText(int width) {
  const std::u16string& text = text_.GetWideText();
  if (text.empty()) return;
  const FontHandle font = text_.GetFont();
  // With a width of 10, a first character of 8 and dots of 4 each, 2 is left where the dots need
  // 12, so a text wider than 10 is cut to its first character. It becomes empty when even that
  // character does not fit.
  const int rest = width - GetSurface()->GetCharacterWidth(font, text.front());
  const bool hasRoomForDots = rest >= kEllipsisDots * GetSurface()->GetCharacterWidth(font, u'.');
  if (!hasRoomForDots && GetContentWidth() > width) text_.SetText(text.substr(0, rest < 0 ? 0 : 1));
  text_.SetSize(rest, GetSurface()->GetFontTall(font));
}

void CellRenderer::Paint(Rect cell) {
  if (background_) {
    GetSurface()->DrawSetColor(*background_);
    GetSurface()->DrawFilledRect(cell.x, cell.y, cell.Right(), cell.Bottom());
  }
  IImage* content = showsText_ ? &text_ : image_;
  // A cell of 5 pixels or less gets its background but no content.
  if (!content || cell.wide <= kTextMargins) return;
  if (showsText_) FitText(cell.wide - kTextMargins);
  content->SetPos(cell.x + (showsText_ ? kTextIndent : 0),
                  cell.y + (cell.tall - content->GetSize().tall) / 2);
  content->Paint();
}

}  // namespace skarl2
