#pragma once

#include <memory>
#include <optional>

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

class Menu;

// One row of a menu, with a command and either a cascade menu or perhaps a check mark. It leaves
// it to its menu to say when it is highlighted.
class MenuItem : public Button {
 public:
  // The item owns the cascade menu.
  MenuItem(Menu* menu, std::string_view name, std::string_view textOrToken,
           Menu* cascadeMenu = nullptr, bool checkable = false);
  MenuItem(Menu* menu, std::string_view name, std::u16string_view text, Menu* cascadeMenu = nullptr,
           bool checkable = false);

  virtual void ArmItem();
  // An item with a cascade stays armed until that is closed.
  virtual void DisarmItem();
  bool IsItemArmed() const { return IsArmed(); }

  bool HasMenu() const { return GetMenu() != nullptr; }
  Menu* GetMenu() const;
  void OpenCascadeMenu();
  void CloseCascadeMenu();

  bool IsCheckable() const { return checkable_; }
  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked);

  // Keeps a copy. An item with a cascade answers with the data of that menu's active item.
  void SetUserData(const KeyValues* data);
  KeyValues* GetUserData() const;

  Size GetArrowImageSize() const;
  Size GetCheckImageSize() const;
  Size GetTextImageSize() { return GetTextImage()->GetSize(); }
  void SetTextImageSize(int wide, int tall) { GetTextImage()->SetSize(wide, tall); }

  // Button:
  const ClassMessageMap& GetMessageMap() const override;
  void SetText(std::string_view textOrToken) override;
  void SetText(std::u16string_view text) override;
  void SetFont(FontHandle font) override;
  void FireActionSignal() override;
  bool CanBeDefaultButton() const override { return false; }

 protected:
  // Button:
  IBorder* GetBorder(bool, bool, bool, bool) override { return nullptr; }
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnKillFocus() override;
  void OnCursorEntered() override;
  void OnCursorExited() override;
  void OnCursorMoved(int x, int y) override;
  void OnKeyCodeReleased(KeyCode code) override;

 private:
  friend class Menu;

  void InitItem();
  void PlaceGlyph(IScheme& scheme);
  void OnKeyModeSet();
  void OnContentChanged();
  int GetContentWidth();
  Menu* GetParentMenu() const;
  bool IsMenuInKeyboardMode() const;
  void PostCursorMessage(std::string_view name);

  HandleTo<Menu> cascadeMenu_;
  std::unique_ptr<TextImage> glyph_;  // The cascade's arrow or the check mark.
  KeyValuesPtr userData_;
  std::optional<int> contentWidth_;  // Measured when the menu first asks.
  int endInset_ = 0;
  bool checkable_;
  bool checked_ = false;
};

}  // namespace skarl2
