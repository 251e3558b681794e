#pragma once

#include <vector>

#include "skarl2/controls/layout/EditablePanel.h"

namespace skarl2 {

class CheckButton;
class ScrollBar;

// A scrolling list of check boxes. It posts "CheckButtonChecked" when one of them changes.
class CheckButtonList : public EditablePanel {
 public:
  CheckButtonList(Panel* parent, std::string_view name);

  // Items are numbered from 0 as they are added. An invalid id is ignored, or gives false or null.
  int AddItem(std::string_view textOrToken, bool checked, KeyValuesPtr userData = nullptr);
  void RemoveAll();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  int GetHighestItemID() const { return GetItemCount() - 1; }
  bool IsItemIDValid(int itemId) const { return itemId >= 0 && itemId < GetItemCount(); }
  KeyValues* GetItemData(int itemId) const;
  bool IsItemChecked(int itemId) const;
  int GetCheckedItemCount() const;
  void SetItemCheckable(int itemId, bool checkable);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void RequestFocus(FocusDirection direction = FocusDirection::kNone) override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnMouseWheeled(int delta) override;
  void OnRequestFocus(RuntimePanel subFocus, RuntimePanel defaultPanel) override;

 private:
  struct Item {
    CheckButton* button;  // A child of the list.
    KeyValuesPtr userData;
  };

  void OnCheckButtonChecked();
  void OnScrollBarSliderMoved();

  std::vector<Item> items_;
  ScrollBar* scrollBar_;  // A child of the list.
};

}  // namespace skarl2
