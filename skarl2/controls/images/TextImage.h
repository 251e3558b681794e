#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Interfaces/runtime/ILocalize.h"
#include "skarl2/controls/images/Image.h"

namespace skarl2 {

// A text in one font, wrapped or cut with "..." at its draw width. A single "&" marks a hotkey and
// is not drawn; "&&" is an ampersand.
class TextImage : public Image {
 public:
  explicit TextImage(std::string_view textOrToken = {}) { SetText(textOrToken); }
  explicit TextImage(std::u16string_view text) { SetText(text); }

  // A "#" token ties the image to that token, and only another token replaces the tie.
  void SetText(std::string_view textOrToken);
  void SetText(std::u16string_view text);
  std::string GetText() const;
  const std::u16string& GetWideText() const { return text_; }
  // The token with its "#" when there is a tie, else the text.
  std::string GetUnlocalizedText() const;
  StringIndex GetUnlocalizedTextSymbol() const { return token_; }

  virtual void SetFont(FontHandle font);
  FontHandle GetFont() const { return font_; }
  void SetDrawWidth(int width);
  int GetDrawWidth() const { return drawWidth_; }
  void SetWrap(bool wrap);

  // The size of the whole text, wrapped when wrapping is on.
  Size GetTextSize();
  void ResizeImageToContent();
  void ComputeLineBreaks();

  // IImage:
  void Paint() override;
  Size GetContentSize() override { return GetTextSize(); }
  void SetSize(int wide, int tall) override;

 private:
  void OnShapeChanged();
  int WidthOf(char16_t character) const;
  // The first character that the dots replace; the text's length when all of it fits.
  std::size_t ComputeEllipsisPosition() const;

  std::u16string text_;
  StringIndex token_ = StringIndex::kNone;
  FontHandle font_ = kNoFont;
  int drawWidth_ = 0;
  bool wrap_ = false;
  std::optional<std::size_t> ellipsis_;  // Computed when first painted.
  std::vector<std::size_t> lineBreaks_;  // The characters that begin a wrapped line, ascending.
};

}  // namespace skarl2
