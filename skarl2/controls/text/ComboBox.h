#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/text/TextEntry.h"

namespace skarl2 {

class ComboBoxButton;

// A text field with a drop-down list. Choosing an item sets the text by a posted message and, when
// that changes the text, signals "TextChanged" {"text"}. An item's id is its place in the list.
class ComboBox : public TextEntry {
 public:
  enum class OpenDirection { kLeft, kRight, kUp, kDown, kAtCursor, kAlignWithParent };

  ComboBox(Panel* parent, std::string_view name, int visibleLines, bool editable);

  // The items. User data is copied.
  int AddItem(std::string_view textOrToken, const KeyValues* userData = nullptr);
  int AddItem(std::u16string_view text, const KeyValues* userData = nullptr);
  bool UpdateItem(int id, std::string_view textOrToken, const KeyValues* userData = nullptr);
  bool UpdateItem(int id, std::u16string_view text, const KeyValues* userData = nullptr);
  void DeleteAllItems();
  int GetItemCount() const;
  bool IsItemIDValid(int id) const;
  void SetItemEnabled(int id, bool enabled);
  void SetItemEnabled(std::string_view name, bool enabled);
  KeyValues* GetItemUserData(int id) const;

  // The choice.
  virtual void ActivateItem(int id);
  void ActivateItemByRow(int row);
  int GetActiveItem() const;
  KeyValues* GetActiveItemUserData() const { return GetItemUserData(GetActiveItem()); }

  // The list. The box becomes the parent of a menu that it is given.
  void SetMenu(Menu* menu);
  Menu* GetMenu() const { return menu_; }
  void SetNumberOfEditLines(int visibleLines);
  void SetOpenDirection(OpenDirection direction) { openDirection_ = direction; }
  void SetDropDownButtonVisible(bool visible);
  bool IsDropdownVisible() const;
  // Opens the list, or closes it when it is open.
  virtual void DoClick();
  void HideMenu();
  void HideMenuAndReopen();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<ComboBox> kCommands[];
  void OnSetFocus() override;
  void OnSizeChanged(int wide, int tall) override;

 protected:
  virtual void OnShowMenu(Menu&) {}
  virtual void OnHideMenu(Menu&) {}
  virtual void OnMenuClose();
  virtual void OnMenuItemSelected();
  // Moves the list down when it is aligned with the parent.
  void SetOpenOffset(int pixels) { openOffset_ = pixels; }

  // TextEntry:
  void OnSetText(std::u16string_view text) override;

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnCursorEntered() override;
  void OnCursorExited() override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;
  void OnKeyCodeTyped(KeyCode code) override;
  void OnKeyTyped(char16_t character) override;
  void OnKillFocus() override;

 private:
  std::u16string GetItemText(int id) const;
  bool IsItemEnabled(int id) const;
  std::optional<int> FindShownItem() const;
  void ChooseByKey(int id);
  void MoveAlongMenuItemList(int direction);
  Point GetMenuAnchor() const;
  void PositionMenu();

  Menu* menu_ = nullptr;              // Owned by this panel.
  ComboBoxButton* button_ = nullptr;  // Owned by this panel.
  OpenDirection openDirection_ = OpenDirection::kDown;
  int openOffset_ = 0;
  bool chosenFromMenu_ = false;
  bool ignoreNextClose_ = false;  // The list was reopened before its "MenuClose" arrived.
};

}  // namespace skarl2
