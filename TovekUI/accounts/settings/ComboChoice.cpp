#include "TovekUI/accounts/settings/ComboChoice.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/text/ComboBox.h"

void ChooseItem(skarl2::ComboBox& combo, std::string_view key, std::string_view value) {
  for (int id = 0; id < combo.GetItemCount(); ++id) {
    const skarl2::KeyValues* data = combo.GetItemUserData(id);
    if (data && text::EqualsNoCase(data->PeekString(key), value)) return combo.ActivateItem(id);
  }
  combo.ActivateItem(0);
}

std::string GetChoice(const skarl2::ComboBox& combo, std::string_view key,
                      std::string_view fallback) {
  const skarl2::KeyValues* data = combo.GetActiveItemUserData();
  return data ? data->PeekString(key) : std::string(fallback);
}
