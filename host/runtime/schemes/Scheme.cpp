#include "host/runtime/schemes/Scheme.h"

#include <algorithm>
#include <cstdio>

#include "Interfaces/filesystem/IFileSystem.h"
#include "host/runtime/core/Journal.h"
#include "host/runtime/drawing/FontTable.h"
#include "host/runtime/schemes/SchemeManager.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2::runtime {

namespace {

// Ends a circle of names.
constexpr int kMaxAliases = 8;
constexpr int kDefaultFontSize = 13;

// "r g b", which is opaque, or "r g b a"; a text of fewer numbers is no colour. The numbers read as
// a record's colour does, but the two differ on a missing alpha: a record's rule makes it 0, while
// the scheme's own files write three numbers for an opaque colour.
std::optional<Color> ParseColor(std::string_view text) {
  constexpr int kOpaqueColorNumbers = 3;
  ColorNumbers read = ReadColorNumbers(text);
  if (read.count < kOpaqueColorNumbers) return std::nullopt;
  if (read.count == kOpaqueColorNumbers) read.color.a = 255;
  return read.color;
}

Inset ParseInset(const std::string& text) {
  Inset inset;
  std::sscanf(text.c_str(), "%4d %4d %4d %4d", &inset.left, &inset.top, &inset.right,
              &inset.bottom);
  return inset;
}

// The section that an entry of a group stands for: itself, or the one that it names.
const KeyValues* FollowAliases(const KeyValues& group, const KeyValues* entry) {
  for (int step = 0; entry && step < kMaxAliases; ++step) {
    const std::string alias = entry->PeekString();
    if (alias.empty()) return entry;
    entry = group.FindKey(alias);
  }
  return nullptr;
}

FontStyle ReadFont(const KeyValues& section) {
  return {.family = section.PeekString("name"),
          .size = section.GetInt("size", kDefaultFontSize),
          .tall = section.GetInt("tall"),
          .weight = section.GetInt("weight", QFont::Normal),
          .italic = section.GetBool("italic"),
          .underline = section.GetBool("underline")};
}

}  // namespace

bool Scheme::Load() {
  KeyValues root("Scheme");
  // Without a path id, a skin's file comes first.
  if (!parts_.fileSystem || !root.LoadFromFile(*parts_.fileSystem, file_)) return false;

  palette_.clear();
  for (const KeyValues& color : root.FindKey("Colors", true)->SubKeys())
    palette_[color.GetName()] = color.PeekString();
  settings_.clear();
  ReadSettings(*root.FindKey("BaseSettings", true), "");

  fonts_.clear();
  const KeyValues& fonts = *root.FindKey("Fonts", true);
  for (const KeyValues& entry : fonts.SubKeys()) {
    if (const KeyValues* section = FollowAliases(fonts, &entry))
      fonts_[entry.GetName()] = {ReadFont(*section)};
  }
  const KeyValues& borders = *root.FindKey("Borders", true);
  for (const KeyValues& entry : borders.SubKeys()) {
    if (const KeyValues* section = FollowAliases(borders, &entry))
      borders_.try_emplace(entry.GetName(), parts_.tree, parts_.canvas)
          .first->second.SetStyle(ReadBorder(*section));
  }
  return true;
}

Color Scheme::GetColor(std::string_view name, Color fallback) const {
  const std::optional<Color> color = ResolveColor(name);
  if (!color) parts_.journal.NoteMissing(name);
  return color.value_or(fallback);
}

FontHandle Scheme::GetFont(std::string_view name, bool proportional) {
  const auto found = fonts_.find(name);
  if (found == fonts_.end()) {
    parts_.journal.NoteMissing(name);
    return kNoFont;
  }
  FontHandle& handle = proportional ? found->second.proportional : found->second.plain;
  if (handle) return handle;
  FontStyle style = found->second.style;
  if (proportional) {
    style.size = manager_.GetProportionalScaledValue(style.size);
    style.tall = manager_.GetProportionalScaledValue(style.tall);
  }
  return handle = parts_.fonts.Add(style);
}

IBorder* Scheme::GetBorder(std::string_view name) {
  const auto found = borders_.find(name);
  if (found != borders_.end()) return &found->second;
  parts_.journal.NoteMissing(name);
  return nullptr;
}

std::string_view Scheme::GetSettingString(std::string_view name) const {
  const auto found = settings_.find(name);
  return found == settings_.end() ? std::string_view() : found->second;
}

std::optional<Color> Scheme::ResolveColor(std::string_view name) const {
  for (int step = 0; step < kMaxAliases; ++step) {
    const auto setting = settings_.find(name);
    const auto color = palette_.find(name);
    // A setting may share its name with a colour: controls mean the setting, settings the colour.
    if (color != palette_.end() && (step > 0 || setting == settings_.end())) {
      name = color->second;
    } else if (setting != settings_.end()) {
      name = setting->second;
    } else {
      break;
    }
  }
  return ParseColor(name);
}

void Scheme::ReadSettings(const KeyValues& group, const std::string& prefix) {
  for (const KeyValues& entry : group.SubKeys()) {
    if (entry.GetFirstSubKey()) ReadSettings(entry, prefix + entry.GetName() + '/');
    if (std::string value = entry.PeekString(); !value.empty())
      settings_[prefix + entry.GetName()] = std::move(value);
  }
}

BorderStyle Scheme::ReadBorder(const KeyValues& section) const {
  const auto color = [&](std::string_view key) -> std::optional<Color> {
    if (section.IsEmpty(key)) return std::nullopt;
    return GetColor(section.PeekString(key), {});
  };
  return {.inset = ParseInset(section.PeekString("inset")),
          .radius = section.GetInt("radius"),
          .width = section.GetInt("width", 1),
          .color = color("color").value_or(Color()),
          .left = color("left"),
          .top = color("top"),
          .right = color("right"),
          .bottom = color("bottom")};
}

}  // namespace skarl2::runtime
