#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/data/CompactKeyValues.h"
#include "skarl2/controls/data/LinkedList.h"

namespace skarl2 {

class CItemButton;
class CSectionHeader;
class ImageList;
class ScrollBar;
class SectionedListPanel;

// True when item a goes before item b.
using SectionSortFunc = std::function<bool(SectionedListPanel& list, int itemA, int itemB)>;
// What an item's data is ordered by.
// Reads the row as it is kept, without making a tree of it.
using SectionSortKeyFunc = std::function<std::string(const CompactKeyValues& data)>;

struct SectionedListColumn {
  std::string name;  // The key of the column's value in an item's data.
  std::u16string text;
  int flags = 0;
  int width = 0;  // Negative for the width of the cell's content.
};

// A scrolling list whose items are grouped under headers, each section with columns of its own.
//
// It posts "ItemSelected", "ItemLeftClick", "ItemDoubleLeftClick" and "ItemContextMenu", each with
// "itemID". A double click also reaches the parent as Enter.
class SectionedListPanel : public Panel {
 public:
  enum ColumnFlags {
    kColumnNoTitle = 1,
    kColumnImage = 2,    // The value is an index into the image list.
    kColumnBright = 4,   // The alternative text colour.
    kColumnShifted = 8,  // The content moves right by half its own width.
    kColumnRight = 16,
  };

  static constexpr int kNoItem = -1;
  static constexpr int kNoSection = -1;

  SectionedListPanel(Panel* parent, std::string_view name);
  ~SectionedListPanel() override;

  // Sections show in the order they were added, whatever their ids. Without a sort function, so do
  // their items.
  void AddSection(int sectionId, std::string_view name, SectionSortFunc sortFunc = {});
  void AddSection(int sectionId, std::u16string_view name, SectionSortFunc sortFunc = {});
  void RemoveAllSections();
  // Orders a section's items as a sort function comparing their keys with `<` would, drawing each
  // key once for each new order rather than twice a comparison. It takes the sort function's place.
  bool SetSectionSortKey(int sectionId, SectionSortKeyFunc sortKey);
  // These two take the section's place in that order, not its id.
  void SetSectionFgColor(int sectionIndex, Color color);
  void SetSectionAlwaysVisible(int sectionIndex, bool alwaysVisible);

  // Columns. An unknown section or column gives false, empty or 0.
  bool AddColumnToSection(int sectionId, std::string_view name, std::string_view textOrToken,
                          int flags, int width);
  bool AddColumnToSection(int sectionId, std::string_view name, std::u16string_view text, int flags,
                          int width);
  bool ModifyColumn(int sectionId, std::string_view name, std::u16string_view text);
  std::span<const SectionedListColumn> GetColumnsBySection(int sectionId) const;
  int GetColumnCountBySection(int sectionId) const;
  std::string GetColumnNameBySection(int sectionId, int column) const;
  std::u16string GetColumnTextBySection(int sectionId, int column) const;
  int GetColumnFlagsBySection(int sectionId, int column) const;
  int GetColumnWidthBySection(int sectionId, int column) const;

  // Items keep a copy of their data, in which a shared text stays shared. An invalid id is ignored,
  // or gives false, null or -1.
  int AddItem(int sectionId, const KeyValues& data);
  // Room for that many items in all, for a list about to be filled with many: adding them then
  // neither moves the items nor leaves room unused.
  void ReserveItems(int count);
  bool ModifyItem(int itemId, int sectionId, const KeyValues& data);
  bool RemoveItem(int itemId);
  void DeleteAllItems();
  void SetItemFgColor(int itemId, Color color);
  // Shows changes made through `GetItemData`.
  void InvalidateItem(int itemId);
  // An item's data for reading, which a sort function should use: its tree is made only when
  // `GetItemData` asks for it, and kept from then on.
  const CompactKeyValues* GetItemRecord(int itemId) const {
    return IsItemIDValid(itemId) ? &items_[itemId].data : nullptr;
  }
  KeyValues* GetItemData(int itemId) const {
    const CompactKeyValues* data = GetItemRecord(itemId);
    return data ? &data->GetTree() : nullptr;
  }
  int GetItemSection(int itemId) const {
    return IsItemIDValid(itemId) ? items_[itemId].sectionId : kNoSection;
  }
  bool IsItemIDValid(int itemId) const { return items_.IsValidIndex(itemId); }
  // Every valid id is below this.
  int GetHighestItemID() const { return items_.HandedOut(); }
  int GetItemCount() const { return static_cast<int>(sortedItems_.size()); }
  int GetItemIDFromRow(int row) const;
  // The x is measured from the item's left edge. Nothing for an item of no section.
  std::optional<Rect> GetCellBounds(int itemId, int column);

  int GetSelectedItem() const;
  void SetSelectedItem(int itemId);
  void ScrollToItem(int itemId);

  // Lays the caller's panel over a cell. Meanwhile keys and the wheel go to the parent.
  void EnterEditMode(int itemId, int column, Panel& editPanel);
  // The edit panel is left without a parent, and is the caller's again.
  void LeaveEditMode();
  bool IsInEditMode() const { return static_cast<bool>(editPanel_); }
  bool IsEditItem(int itemId) const { return IsInEditMode() && itemId == editItem_; }

  void SetImageList(std::shared_ptr<ImageList> images);
  const ImageList* GetImageList() const { return images_.get(); }
  void SetVerticalScrollbar(bool enabled) { scrollBarEnabled_ = enabled; }
  Size GetContentSize();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplySettings(const KeyValues& settings) override;
  void OnSizeChanged(int wide, int tall) override;
  void OnSetFocus() override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseWheeled(int delta) override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  friend class CItemButton;

  struct SectionedListSection {
    int id = kNoSection;
    CSectionHeader* header = nullptr;  // A child of the list.
    SectionSortFunc sortFunc;
    SectionSortKeyFunc sortKey;
    std::vector<SectionedListColumn> columns;
    bool alwaysVisible = false;
    int itemCount = 0;  // The length of its run in `sortedItems_`.

    bool Shows() const { return alwaysVisible || itemCount > 0; }
  };

  static constexpr int kNoRow = -1;

  // An item is a record; only the items in sight, the selected one and the one being edited are
  // shown by buttons, taken from a pool that is as large as the list is tall.
  struct SectionedListItem {
    CompactKeyValues data;
    int sectionId = kNoSection;
    int row = kNoRow;  // Its place in `sortedItems_`, as last rebuilt.
    Color fgColor;
    bool overrideColors = false;
    CItemButton* button = nullptr;  // While one shows the item.
  };

  static constexpr int kDefaultLineSpacing = 20;

  // SectionedListPanel.cpp:
  SectionedListSection* FindSection(int sectionId);
  SectionedListColumn GetColumn(int sectionId, int column) const;
  SectionedListItem* FindItem(int itemId);
  CItemButton& BindButton(int itemId);
  void ReleaseButton(SectionedListItem& item);
  void InvalidateOrder();
  void SortByKey(const SectionSortKeyFunc& key, std::vector<int>& itemIds);
  void ReSortList();

  // SectionedListPanelInput.cpp:
  void SelectItem(int itemId);
  void MoveSelection(int direction);
  void MoveSelectionByPage(int direction);
  int GetSelectedRow() const;

  // SectionedListPanelLayout.cpp:
  void OnSliderMoved();
  int GetSectionHeaderHeight() const;
  int ComputeContentHeight() const;
  // Its place in the content; nothing for an item of no section.
  std::optional<int> GetItemTop(int itemId) const;
  void LayoutPanels(int width);
  void ListItemsInSight(int firstRow, int rowCount, int y, std::vector<int>& itemIds) const;
  void LayoutEditPanel();

  std::vector<SectionedListSection> sections_;
  LinkedList<SectionedListItem> items_;  // By item id.
  // Children of the list, whether they show an item or wait hidden for one.
  std::vector<CItemButton*> buttons_;
  std::vector<int> sortedItems_;  // Item ids.
  bool needsRebuild_ = false;
  int selected_ = kNoItem;

  HandleTo<Panel> editPanel_;
  int editItem_ = 0;
  int editColumn_ = 0;

  std::shared_ptr<ImageList> images_;
  ScrollBar* scrollBar_;  // A child of the list.
  bool scrollBarEnabled_ = true;
  int scrollOffset_ = 0;  // As of the last layout.
  int lineSpacing_ = kDefaultLineSpacing;
};

}  // namespace skarl2
