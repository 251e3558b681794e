#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

class Label;
class Panel;

enum class EditorRowType { kText, kAlignment, kAutoResize, kCorner, kLocalize };

// One entry of a control's `GetDescription`.
struct DescribedSetting {
  EditorRowType type;
  std::string key;

  bool operator==(const DescribedSetting&) const = default;
};

// Reads pairs of a type and a key. Anything but letters and digits separates the words.
std::vector<DescribedSetting> ParseDescription(std::string_view description);

// A line of the layout editor: the name of a setting, and a control that edits its value.
class EditorRow {
 public:
  // Both panels are made as children of `parent`.
  EditorRow(Panel& parent, DescribedSetting setting);

  Label& GetLabel() const { return *label_; }
  Panel& GetEditor() const { return *editor_; }

  void Show(const KeyValues& settings);
  void Store(KeyValues& settings) const;
  std::string GetText() const;

 private:
  bool IsNumberedChoice() const;

  DescribedSetting setting_;
  Label* label_;
  Panel* editor_;
};

}  // namespace skarl2
