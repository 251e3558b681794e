/*
 * Keeps fonts for as long as the table lives and answers their measures by handle, or one cell for
 * all while the fixed width is on.
 */
#include "host/runtime/drawing/FontTable.h"

#include "Interfaces/runtime/IAutomation.h"

namespace skarl2::runtime {

FontHandle FontTable::Add(const FontStyle& style) {
  fonts_.push_back(std::make_unique<Font>(style));
  // Handles count from one: the first font gets 1 and lies at index 0. Fonts are only added, so a
  // handle stays good.
  return static_cast<FontHandle>(fonts_.size());
}

Font* FontTable::Find(FontHandle font) {
  return font != kNoFont && font <= fonts_.size() ? fonts_[font - 1].get() : nullptr;
}

int FontTable::GetTall(FontHandle handle) {
  const Font* font = Find(handle);
  if (!font) return 0;
  return fixedWidth_ ? IAutomation::kFixedCharacterSize.tall : font->GetTall();
}

int FontTable::GetWidth(FontHandle handle, char16_t character) {
  Font* font = Find(handle);
  if (!font) return 0;
  if (IsPlainAscii(character))
    return fixedWidth_ ? IAutomation::kFixedCharacterSize.wide : font->GetAdvance(character);
  if (QChar::category(character) == QChar::Other_Control || QChar::isHighSurrogate(character))
    return 0;
  if (fixedWidth_) return IAutomation::kFixedCharacterSize.wide;
  // One half cannot name its character, so the font's height stands in.
  return QChar::isLowSurrogate(character) ? font->GetTall() : font->GetAdvance(character);
}

}  // namespace skarl2::runtime
