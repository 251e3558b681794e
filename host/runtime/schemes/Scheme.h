#pragma once

#include <map>
#include <optional>
#include <string>

#include "Interfaces/Text.h"
#include "host/runtime/drawing/Font.h"
#include "host/runtime/schemes/Border.h"
#include "host/runtime/schemes/SchemeParts.h"

namespace skarl2 {
class KeyValues;
}

namespace skarl2::runtime {

class SchemeManager;

// One scheme file: its palette ("Colors"), "BaseSettings", "Fonts" and "Borders". A setting, font
// or border may be the name of another.
class Scheme final : public IScheme {
 public:
  Scheme(const SchemeParts& parts, const SchemeManager& manager, std::string_view file,
         std::string_view tag)
      : parts_(parts), manager_(manager), file_(file), tag_(tag) {}
  virtual ~Scheme() = default;

  // Reads the file, again or for the first time. After a failure the scheme is unchanged.
  bool Load();
  const std::string& GetTag() const { return tag_; }

  // IScheme:
  Color GetColor(std::string_view name, Color fallback) const override;
  FontHandle GetFont(std::string_view name, bool proportional = false) override;
  IBorder* GetBorder(std::string_view name) override;
  std::string_view GetSettingString(std::string_view name) const override;

 private:
  template <typename Value>
  using ByName = std::map<std::string, Value, text::LessNoCase>;

  struct FontEntry {
    FontStyle style;
    FontHandle plain = kNoFont;  // Both are made on first use.
    FontHandle proportional = kNoFont;
  };

  std::optional<Color> ResolveColor(std::string_view name) const;
  void ReadSettings(const KeyValues& group, const std::string& prefix);
  BorderStyle ReadBorder(const KeyValues& section) const;

  SchemeParts parts_;
  const SchemeManager& manager_;
  std::string file_;
  std::string tag_;
  ByName<std::string> palette_;
  ByName<std::string> settings_;
  ByName<FontEntry> fonts_;
  ByName<Border> borders_;  // Never removed, since panels point at them.
};

}  // namespace skarl2::runtime
