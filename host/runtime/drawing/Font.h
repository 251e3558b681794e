#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QImage>

namespace skarl2::runtime {

struct FontStyle {
  std::string family;
  int size = 0;  // In pixels.
  int tall = 0;  // Of a line; 0 leaves it to the face.
  int weight = QFont::Normal;
  bool italic = false;
  bool underline = false;
};

// A character's picture: its coverage, in the screen's own pixels, and where that lies from the
// top left corner of the character's cell.
struct Glyph {
  // The glyph's pixels in a colour on a plain background, as drawn lately.
  struct Tint {
    QRgb color;  // With its opacity.
    QRgb below;
    QImage pixels;
  };

  QImage coverage;
  QPoint offset;
  mutable std::vector<Tint> tints;
};

// One face at one size. It measures and renders each character once; those that the face lacks come
// from another.
class Font {
 public:
  explicit Font(const FontStyle& style);

  const QFont& GetFace() const { return face_; }
  int GetTall() const { return tall_; }
  int GetAdvance(char32_t character);
  const Glyph& GetGlyph(char32_t character, double pixelRatio);

 private:
  void DrawCharacter(QPainter& painter, char32_t character);

  FontStyle style_;
  bool symbols_;
  QFont face_;
  int tall_ = 0;
  int baseline_ = 0;
  // Most text is in the first few characters, which are found without a search.
  static constexpr char32_t kCommonCharacters = 256;
  static constexpr int kNotMeasured = -1;

  std::unordered_map<char32_t, int> advances_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::array<int, kCommonCharacters> commonAdvances_;
  std::array<const Glyph*, kCommonCharacters> commonGlyphs_{};  // Into `glyphs_`.
  double glyphPixelRatio_ = 1;
};

}  // namespace skarl2::runtime
