#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/data/LinkedList.h"
#include "skarl2/controls/images/TextImage.h"
#include "skarl2/controls/lists/CellRenderer.h"
#include "skarl2/controls/lists/ListPanelItem.h"

namespace skarl2 {

class ColumnButton;
class Dragger;
class ImageList;
class Menu;
class ScrollBar;

// A table whose columns the user can sort by, resize and hide. A cell shows the value that its row
// holds under its column's name.
//
// An item id names a row for as long as it exists; a `row` is a place among the shown rows, and a
// `column` a place among all columns. Invalid ones are ignored, or give null, 0 or -1.
//
// It posts "ItemSelected" for each row that joins the selection, and "OpenContextMenu" with
// "itemID". A double click reaches the parent as Enter.
class ListPanel : public Panel {
 public:
  enum ListPanelColumnFlags {
    kColumnFixedSize = 1,
    kColumnResizeWithWindow = 2,
    kColumnImage = 4,  // The value is an index into the image list.
    kColumnHidden = 8,
    kColumnUnhidable = 16,
  };

  struct Cell {
    int row = 0;
    int column = 0;

    bool operator==(const Cell&) const = default;
  };

  static constexpr int kNoItem = -1;
  static constexpr int kNoRow = -1;
  static constexpr int kNoColumn = -1;

  ListPanel(Panel* parent, std::string_view name);

  // Columns.
  void AddColumnHeader(int column, std::string_view name, std::string_view textOrToken, int width,
                       int flags = 0);
  void AddColumnHeader(int column, std::string_view name, std::string_view textOrToken, int width,
                       int minWidth, int maxWidth, int flags);
  void RemoveColumn(int column);
  int FindColumn(std::string_view name) const;
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  void SetColumnHeaderHeight(int height) { headerHeight_ = height; }
  void SetColumnHeaderText(int column, std::string_view textOrToken);
  void SetColumnHeaderText(int column, std::u16string_view text);
  void SetColumnHeaderImage(int column, int imageIndex);
  void SetColumnHeaderTooltip(int column, std::string_view text);
  void SetColumnVisible(int column, bool visible);
  // Lets the right button on a header open a menu that hides and shows columns.
  void SetAllowUserModificationOfColumns(bool allow) { userMayModifyColumns_ = allow; }

  // Sorting. Rows keep their places until the list is sorted.
  void SetColumnSortable(int column, bool sortable);
  void SetSortFunc(int column, ListPanelSortFunc sortFunc);
  void SetSortColumn(int column) { sortColumn_ = column; }
  void SortList();

  // Rows keep a copy of their data. `sortLater` sorts the list before it is next shown.
  int AddItem(const KeyValues& data, int userData = 0, bool scrollToItem = false,
              bool sortLater = false);
  // Call this after changing a row's data.
  void ApplyItemChanges(int itemId);
  void RemoveItem(int itemId);
  void RemoveAll();
  void RefreshAllItems() { InvalidateLayout(); }
  void SetItemVisible(int itemId, bool visible);
  // The number of shown rows.
  int GetItemCount() const { return static_cast<int>(shownRows_.size()); }
  bool IsValidItemID(int itemId) const { return rows_.IsValidIndex(itemId); }
  static constexpr int GetInvalidItemID() { return kNoItem; }
  KeyValues* GetItem(int itemId) const;
  const ListPanelItem* GetItemData(int itemId) const;
  int GetItemUserData(int itemId) const;
  void SetUserData(int itemId, int userData);
  int GetItemCurrentRow(int itemId) const;
  int GetItemIDFromRow(int row) const;
  // Both find the match that was added first.
  int GetItem(std::string_view dataName) const;
  int GetItemIDFromUserData(int userData) const;

  // Cells.
  std::u16string GetCellText(int itemId, int column) const;
  IImage* GetCellImage(int itemId, int column) const;
  // Nothing for a cell that is scrolled out of sight.
  std::optional<Rect> GetCellBounds(int row, int column) const;
  std::optional<Cell> GetCellAtPos(Point screenPoint) const;
  // A last row that is partly in sight counts as a fraction.
  float GetRowsPerPage() const;
  int GetStartItem() const;

  // The selection, in the order it was made.
  int GetSelectedItemsCount() const { return static_cast<int>(selection_.size()); }
  int GetSelectedItem(int selectionIndex) const;
  void ClearSelectedItems();
  void AddSelectedItem(int itemId);
  void SetSingleSelectedItem(int itemId);
  void SetSelectIndividualCells(bool individual) { selectsCells_ = individual; }
  void SetSelectedCell(int itemId, int column);
  int GetSelectedColumn() const { return selectedColumn_; }

  // Look.
  void SetFont(FontHandle font);
  void SetImageList(std::shared_ptr<ImageList> images);
  void SetEmptyListText(std::string_view textOrToken);
  void SetEmptyListText(std::u16string_view text);
  void ResetVerticalScrollBar();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplyUserConfigSettings(KeyValues& config) override;
  void GetUserConfigSettings(KeyValues& config) override;
  bool HasUserConfigSettings() const override { return true; }

 protected:
  // The one renderer of the list, made ready to paint a cell.
  virtual CellRenderer& GetCellRenderer(int itemId, int column);

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;
  void OnMouseWheeled(int delta) override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  struct ListPanelColumn {
    // Children of the list. The header's name and width are the column's.
    ColumnButton* header = nullptr;
    Dragger* dragger = nullptr;
    int minWidth = 0;
    int maxWidth = 0;
    int flags = 0;
    bool hidden = false;
    ListPanelSortFunc sortFunc;
    std::vector<int> ranks;  // By item id; empty until a sort needs them, and after any change.
  };

  struct Row {
    ListPanelItem item;
    int primaryRank = 0;
    int secondaryRank = 0;
    bool shown = true;
    bool selected = false;
  };

  static constexpr int kDefaultRowHeight = 20;
  static constexpr int kScrollBarSpace = 20;

  // ListPanelColumns.cpp:
  bool IsColumn(int column) const { return column >= 0 && column < GetColumnCount(); }
  void ResetColumnHeaderCommands();
  int GetLastShownColumn() const;
  void LayoutHeaders();
  bool FitColumns(int available, int share);
  void SqueezeColumns(int available, int share);
  bool ShrinkColumns(int available);
  void PlaceHeaders();
  void OnColumnResized(int column, int delta);
  void ResizeColumnToContents(int column);
  void OpenColumnChoiceMenu();
  void ToggleColumnVisible(int column);

  // ListPanelInput.cpp:
  void Deselect(int itemId);
  void SelectCellByMouse(int itemId, int column);
  void SelectRowsByMouse(int row);
  void SelectRange(int fromRow, int toRow);
  std::optional<int> GetRowAfterKey(KeyCode code);

  // ListPanel.cpp:
  void OnSetSortColumn(int column);
  void AssignRanks(int column, int Row::*rank);
  // A stable sort by the rows' ranks, which are never negative.
  void SortByRank(std::vector<int>& itemIds, int Row::*rank) const;
  void ForgetRanks();
  int GetWholeRowsPerPage() const;
  int GetTableTop() const { return headerHeight_ + 1; }
  void ScrollToRow(int row);
  void OnSliderMoved();

  std::vector<ListPanelColumn> columns_;
  int userResizedColumn_ = kNoColumn;  // Since the last layout.
  int previousAvailableWidth_ = 0;
  bool userMayModifyColumns_ = false;
  HandleTo<Menu> columnMenu_;

  LinkedList<Row> rows_;        // By item id, in the order they were added.
  std::vector<int> shownRows_;  // Item ids, in display order.
  int sortColumn_ = kNoColumn;
  int secondarySortColumn_ = kNoColumn;
  bool sortsAscending_ = true;
  bool needsSort_ = false;

  std::vector<int> selection_;  // Item ids.
  int anchorItem_ = kNoItem;    // Where shift ranges and the keys start from.
  int selectedColumn_ = kNoColumn;
  bool selectsCells_ = false;

  ScrollBar* scrollBar_ = nullptr;  // A child of the list.
  std::shared_ptr<ImageList> images_;
  CellRenderer renderer_;
  TextImage emptyListText_;
  Color textColor_;
  Color selectedTextColor_;
  Color selectionColor_;
  Color unfocusedSelectionColor_;
  int headerHeight_ = kDefaultRowHeight;
  int rowHeight_ = kDefaultRowHeight;
};

}  // namespace skarl2
