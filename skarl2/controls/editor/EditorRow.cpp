#include "skarl2/controls/editor/EditorRow.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/text/ComboBox.h"

namespace skarl2 {

namespace {

constexpr Size kLabelSize = {96, 24};

std::string_view TakeWord(std::string_view& rest) {
  const auto start = std::ranges::find_if(rest, text::IsLetterOrDigit);
  const auto end = std::find_if_not(start, rest.end(), text::IsLetterOrDigit);
  rest = {end, rest.end()};
  return {start, end};
}

EditorRowType TypeNamed(std::string_view word) {
  if (text::EqualsNoCase(word, "alignment")) return EditorRowType::kAlignment;
  if (text::EqualsNoCase(word, "autoresize")) return EditorRowType::kAutoResize;
  if (text::EqualsNoCase(word, "corner")) return EditorRowType::kCorner;
  return text::EqualsNoCase(word, "localize") ? EditorRowType::kLocalize : EditorRowType::kText;
}

ComboBox* NewChoice(Panel& parent, std::initializer_list<std::string_view> items) {
  auto* choice = new ComboBox(&parent, "", static_cast<int>(items.size()), /*editable=*/false);
  for (std::string_view item : items)
    choice->AddItem(item);
  return choice;
}

Panel* NewEditor(Panel& parent, EditorRowType type) {
  switch (type) {
    case EditorRowType::kAlignment:
      return NewChoice(parent, {"north-west", "north", "north-east", "west", "center", "east",
                                "south-west", "south", "south-east"});
    case EditorRowType::kAutoResize:
      return NewChoice(parent, {"0 - no auto-resize", "1 - resize right", "2 - resize down",
                                "3 - down & right"});
    case EditorRowType::kCorner:
      return NewChoice(parent,
                       {"0 - top-left", "1 - top-right", "2 - bottom-left", "3 - bottom-right"});
    case EditorRowType::kLocalize:
      return new Button(&parent, "", "...");
    case EditorRowType::kText:
      break;
  }
  return new TextEntry(&parent, "");
}

}  // namespace

std::vector<DescribedSetting> ParseDescription(std::string_view description) {
  std::vector<DescribedSetting> settings;
  while (true) {
    const EditorRowType type = TypeNamed(TakeWord(description));
    const std::string_view key = TakeWord(description);
    if (key.empty()) return settings;
    settings.push_back({type, std::string(key)});
  }
}

EditorRow::EditorRow(Panel& parent, DescribedSetting setting)
    : setting_(std::move(setting)),
      label_(new Label(&parent, "", setting_.key)),
      editor_(NewEditor(parent, setting_.type)) {
  label_->SetSize(kLabelSize.wide, kLabelSize.tall);
  label_->SetContentAlignment(ContentAlignment::kEast);
  label_->SetAssociatedControl(editor_);
  editor_->SetName(setting_.key);
}

bool EditorRow::IsNumberedChoice() const {
  return setting_.type == EditorRowType::kAutoResize || setting_.type == EditorRowType::kCorner;
}

void EditorRow::Show(const KeyValues& settings) {
  const std::string value = settings.PeekString(setting_.key);
  if (IsNumberedChoice()) {
    static_cast<ComboBox*>(editor_)->ActivateItemByRow(text::ParseInt(value));
  } else if (setting_.type == EditorRowType::kLocalize) {
    static_cast<Button*>(editor_)->SetText(value);
  } else {
    // As wide text, so that a token is shown as it is written.
    static_cast<TextEntry*>(editor_)->SetText(text::ToWide(value));
  }
}

std::string EditorRow::GetText() const {
  if (setting_.type == EditorRowType::kLocalize) {
    return static_cast<Button*>(editor_)->GetTextImage()->GetUnlocalizedText();
  }
  return static_cast<TextEntry*>(editor_)->GetText();
}

void EditorRow::Store(KeyValues& settings) const {
  if (IsNumberedChoice()) {
    settings.SetInt(setting_.key, static_cast<ComboBox*>(editor_)->GetActiveItem());
  } else {
    settings.SetString(setting_.key, GetText());
  }
}

}  // namespace skarl2
