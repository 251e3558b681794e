#pragma once

#include <optional>
#include <string>
#include <vector>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

class ComboBox;
class PageTab;

// Shows one of several pages, chosen by a strip of tabs or by a combo box of the owner's. Its
// action signals are "PageChanged", "ApplyButtonEnable" and "OpenContextMenu".
class PropertySheet : public Panel {
 public:
  PropertySheet(Panel* parent, std::string_view name);
  PropertySheet(Panel* parent, std::string_view name, ComboBox* pageCombo);

  // The sheet becomes the page's parent. The first layout shows the first page.
  virtual void AddPage(Panel* page, std::string_view titleOrToken);
  virtual void DeletePage(Panel* page);
  virtual int GetNumPages() const { return static_cast<int>(entries_.size()); }
  virtual Panel* GetPage(int index) const;
  virtual std::optional<std::string> GetTabTitle(int index) const;
  // The least width of the tabs that are added from now on.
  virtual void SetTabWidth(int width);

  virtual void SetActivePage(Panel* page);
  virtual void ChangeActiveTab(int index);
  // Null, -1 or empty while no page is active.
  virtual Panel* GetActivePage() const { return activePage_.GetPanel(); }
  virtual Panel* GetActiveTab() const;
  virtual int GetActivePageNum() const { return IndexOf(GetActivePage()); }
  virtual std::string GetActiveTabTitle() const;

  // Affects every tab with whose text the title begins.
  virtual void SetPageEnabled(std::string_view title, bool enabled);
  virtual void EnablePage(std::string_view title) { SetPageEnabled(title, true); }
  virtual void DisablePage(std::string_view title) { SetPageEnabled(title, false); }

  // These post "ResetData" and "ApplyChanges" to every page.
  virtual void ResetAllData();
  virtual void ApplyChanges();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<PropertySheet> kCommands[];
  Panel* HasHotkey(char16_t character) override;
  void RequestFocus(FocusDirection direction = FocusDirection::kNone) override;
  bool RequestFocusPrev(RuntimePanel from = kNoPanel) override;
  bool RequestFocusNext(RuntimePanel from = kNoPanel) override;

 protected:
  virtual void OnTabPressed(Panel* tab);
  virtual void OnTextChanged(Panel* source, std::u16string_view text);
  virtual void OnOpenContextMenu();
  virtual void OnApplyButtonEnable();
  virtual void OnDefaultButtonSet(Panel* button);
  virtual void OnCurrentDefaultButtonSet(Panel* button);
  virtual void OnFindDefaultButton();

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  struct Entry {
    PanelHandle page;
    PageTab* tab;  // Owned by this panel, and hidden where a combo box chooses.
    std::string title;
  };

  static constexpr int kDefaultTabWidth = 64;

  int IndexOf(const Panel* page) const;
  void DeactivatePage();
  void TurnPage(int step);
  void FocusTab(FocusDirection direction);
  void FocusPage(FocusDirection direction);
  void RefillCombo();
  void LayOutTabs();
  void PostToPages(std::string_view message);
  void PostToParent(KeyValuesPtr message);

  std::vector<Entry> entries_;
  PanelHandle activePage_;
  PageTab* activeTab_ = nullptr;
  HandleTo<ComboBox> pageCombo_;
  int tabWidth_ = kDefaultTabWidth;
  bool showsTabs_ = true;
  bool tabHasFocus_ = false;  // Otherwise the page has the sheet's focus.
};

}  // namespace skarl2
