#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "skarl2/controls/menus/MenuItem.h"

namespace skarl2 {

class ScrollBar;

// A popup list of items, hidden until its owner places and shows it. It posts "MenuClose" and
// "MenuItemHighlight" {itemID} as action signals, and "MenuItemSelected" {panel} to its parent.
// An item's id is its row.
class Menu : public Panel {
 public:
  // A text of either width, or a token.
  using Text = std::variant<std::string_view, std::u16string_view>;
  // The text of a "Command" message, or any message.
  using Command = std::variant<std::string_view, KeyValuesPtr>;

  static constexpr int kNoItem = -1;

  Menu(Panel* parent, std::string_view name);

  // Each answers the new item's id. The item posts its command to `target` and keeps a copy of the
  // user data. A name or command that is left out is the text.
  int AddMenuItem(MenuItem* item);
  int AddMenuItem(std::string_view text, Panel* target, const KeyValues* userData = nullptr);
  int AddMenuItem(std::string_view text, Command command, Panel* target,
                  const KeyValues* userData = nullptr);
  int AddMenuItem(std::string_view name, Text text, Command command, Panel* target,
                  const KeyValues* userData = nullptr);
  int AddCheckableMenuItem(std::string_view text, Panel* target,
                           const KeyValues* userData = nullptr);
  int AddCheckableMenuItem(std::string_view text, Command command, Panel* target,
                           const KeyValues* userData = nullptr);
  int AddCheckableMenuItem(std::string_view name, Text text, Command command, Panel* target,
                           const KeyValues* userData = nullptr);
  int AddCascadingMenuItem(std::string_view text, Panel* target, Menu* cascadeMenu,
                           const KeyValues* userData = nullptr);
  int AddCascadingMenuItem(std::string_view text, Command command, Panel* target, Menu* cascadeMenu,
                           const KeyValues* userData = nullptr);
  int AddCascadingMenuItem(std::string_view name, Text text, Command command, Panel* target,
                           Menu* cascadeMenu, const KeyValues* userData = nullptr);
  void DeleteAllItems();

  // An id that names no item is ignored, and answers null or false.
  MenuItem* GetMenuItem(int id) const;
  bool IsValidMenuID(int id) const { return id >= 0 && id < GetItemCount(); }
  static int GetInvalidMenuID() { return kNoItem; }
  int GetMenuID(int row) const { return IsValidMenuID(row) ? row : kNoItem; }
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  int GetShownItemCount() const;
  // Null user data keeps the item's.
  void UpdateMenuItem(int id, Text text, KeyValuesPtr message, const KeyValues* userData = nullptr);
  // Null also for a disabled item.
  KeyValues* GetItemUserData(int id) const;
  void SetItemEnabled(int id, bool enabled);
  void SetItemEnabled(std::string_view name, bool enabled);
  void SetItemChecked(int id, bool checked);
  bool IsItemChecked(int id) const;

  // The active item is the one chosen last; it is 0 at first.
  void ActivateItem(int id);
  void ActivateItemByRow(int row) { ActivateItem(GetMenuID(row)); }
  int GetActiveItem() const { return activeItem_; }

  // The current item is the highlighted one.
  void SetCurrentItem(int id);
  void SetCurrentItemAndScroll(int id);
  void SetCurrentItemByPanel(const Panel* item) { SetCurrentItem(FindItem(item)); }
  void ClearCurrentItem();
  int GetCurrentItem() const { return currentItem_; }
  // Moves it a row up (-1) or down (1), over hidden items and those without text.
  void MoveAlongItemList(int direction);
  bool IsKeyboardMode() const { return keyboardMode_; }

  // Cascades.
  void CloseOtherMenus(const MenuItem* exception);
  MenuItem* GetParentMenuItem() const;

  // Size. A fixed width of 0 leaves the width to the items.
  void SetFixedWidth(int width);
  void SetMinimumWidth(int width);
  int GetMinimumWidth() const { return minimumWidth_; }
  // Takes the place of the scheme's height.
  void SetMenuItemHeight(int height) { itemHeight_ = height; }
  int GetMenuItemHeight() const;
  // More items than this bring up the scroll bar.
  void SetNumberOfVisibleItems(int count);
  void RecalculateWidthAndLayout();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void SetVisible(bool visible) override;
  void SetFgColor(Color color) override;
  void SetBgColor(Color color) override;
  void OnCommand(std::string_view command) override;
  void OnKillFocus() override;
  void OnKeyCodeTyped(KeyCode code) override;
  void OnKeyTyped(char16_t character) override;

 protected:
  virtual void OnMenuItemSelected(Panel* item);
  virtual void LayoutMenuBorder();
  // The layout calls one of them, by whether all the items can show at once.
  virtual void AddScrollBar();
  virtual void RemoveScrollBar();

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;
  void OnCursorMoved(int x, int y) override;
  void OnMouseWheeled(int delta) override;
  void OnKeyCodePressed(KeyCode code) override;

 private:
  friend class MenuItem;

  int AddNewItem(std::string_view name, Text text, Command command, Panel* target,
                 const KeyValues* userData, Menu* cascadeMenu, bool checkable);
  int FindItem(const Panel* item) const;
  void InvalidateWidth();

  std::vector<MenuItem*> GetItems() const;
  int MeasureItems();
  int CalculateWidth();
  void SizeMenuItems(int itemWidth);
  int StackItems();
  void UpdateScrollRange();
  void MakeItemsVisibleInScrollRange();
  void LayoutScrollBar();
  void PositionCascadingMenu(const MenuItem& parentItem);
  bool IsScrolling() const { return GetItemCount() > visibleItemCount_; }
  int FirstShownRow() const;
  bool IsRowInView(int row) const;
  void ScrollTo(int row);
  void MoveOneRow(int direction);
  void ArmCurrentItem();
  // False for a key that the parent should get.
  bool HandleKey(KeyCode code);
  Menu* GetParentMenu() const;

  void OnSliderMoved();
  void OnKeyModeSet() { keyboardMode_ = true; }
  void OnCursorEnteredMenuItem(RuntimePanel panel);
  void OnCursorExitedMenuItem(RuntimePanel panel);

  std::vector<HandleTo<MenuItem>> items_;
  ScrollBar* scrollBar_;  // Owned by this panel.
  int scrollBarWidth_;
  std::optional<int> itemHeight_;
  int schemeItemHeight_ = 0;  // 0 when the scheme names none.
  int visibleItemCount_ = 99;
  int fixedWidth_ = 0;
  int minimumWidth_ = 0;
  std::optional<int> widestItem_;  // Empty when stale.
  int currentItem_ = kNoItem;
  int activeItem_ = 0;
  Color separatorColor_;
  bool keyboardMode_ = false;
  bool itemsHiddenByScrolling_ = false;
};

}  // namespace skarl2
