#include "TovekUI/shared/PlainText.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/labels/LabelText.h"
#include "skarl2/controls/text/TextEntry.h"

// Only a narrow text can be a token.
void ShowPlainText(skarl2::Panel* control, std::string_view plain) {
  if (auto* label = dynamic_cast<skarl2::Label*>(control)) {
    label->SetText(text::ToWide(skarl2::AsLabelText(plain)));
  } else if (auto* entry = dynamic_cast<skarl2::TextEntry*>(control)) {
    entry->SetText(text::ToWide(plain));
  }
}
