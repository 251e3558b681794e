#pragma once

#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/menus/Menu.h"

namespace skarl2 {

enum class MenuOpenDirection {
  kAbove = 2,
  kBelow,
  kAtCursor,
  kAlignWithParent,  // Below the parent's left edge, lowered by the open offset.
};

// A button that opens its menu, and posts "MenuClose" once that has closed.
class MenuButton : public Button {
 public:
  MenuButton(Panel* parent, std::string_view name, std::string_view textOrToken);

  // The menu becomes the button's child.
  virtual void SetMenu(Menu* menu);
  Menu* GetMenu() const { return menu_.Get(); }
  virtual void HideMenu();
  void SetOpenDirection(MenuOpenDirection direction) { openDirection_ = direction; }
  void SetOpenOffsetY(int pixels) { openOffsetY_ = pixels; }

  // Button:
  const ClassMessageMap& GetMessageMap() const override;
  void DoClick() override;
  bool CanBeDefaultButton() const override { return false; }

 protected:
  // Before the menu shows, and after it is hidden.
  virtual void OnShowMenu(Menu* /*menu*/) {}
  virtual void OnHideMenu(Menu* /*menu*/) {}
  virtual void OnMenuClose();

  // Button:
  void DrawFocusBorder(int, int, int, int) override {}
  void OnKillFocus() override;
  void OnCursorEntered() override;
  void OnKeyCodePressed(KeyCode code) override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  Point ComputeMenuPos(Size menuSize) const;

  HandleTo<Menu> menu_;
  MenuOpenDirection openDirection_ = MenuOpenDirection::kBelow;
  int openOffsetY_ = 0;
};

}  // namespace skarl2
