/*
 * Drives a ListPanel with clicks, keys, drags and wheel turns, and checks what it shows, selects
 * and signals. The fixture gives the list three columns; a test adds rows as key values and reads
 * the list back through small helpers, by row or by selection. Layout can lag behind the calls, so
 * the list is settled before widths are measured. Item ids stay with their items while sorting and
 * hiding change the row numbers, and the tests convert between the two.
 */
#include <memory>
#include <tuple>

#include "Interfaces/SharedText.h"
#include "Interfaces/Text.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/menus/Menu.h"
#include "tests/skarl2/controls/lists/ListTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class ListPanelTest : public ListTest<ListPanel> {
 protected:
  static constexpr int kTableTop = 21;
  static constexpr int kRowHeight = 18;  // Ten rows to a page.

  ListPanelTest() {
    list_.AddColumnHeader(0, "name", "Name", 100);
    list_.AddColumnHeader(1, "size", "Size", 80);
    list_.AddColumnHeader(2, "kind", "Kind", 60);
    Settle();
  }

  int AddRow(std::string_view name, const auto& size) {
    return list_.AddItem(*MakeKeyValues("row", "name", name, "size", size));
  }

  void AddRows(int count) {
    for (int i = 0; i < count; ++i)
      AddRow("row" + std::to_string(i), i);
    Settle();
  }

  // The 9 is half a row: row 2 gives y = 21 + 36 + 9 = 66. Rows count from the top of the view, so
  // in a scrolled list row 2 can be item 32.
  static Point RowPoint(int row, int x = 50) { return {x, kTableTop + row * kRowHeight + 9}; }

  std::string Names() {
    std::string names;
    for (int row = 0; row < list_.GetItemCount(); ++row) {
      names += text::ToNarrow(list_.GetCellText(list_.GetItemIDFromRow(row), 0));
    }
    return names;
  }

  std::vector<int> Selection() {
    std::vector<int> items;
    for (int i = 0; i < list_.GetSelectedItemsCount(); ++i) {
      items.push_back(list_.GetSelectedItem(i));
    }
    return items;
  }

  std::vector<int> Widths() {
    Settle();
    return {FindControl(list_, "name").GetWide(), FindControl(list_, "size").GetWide(),
            FindControl(list_, "kind").GetWide()};
  }

  // The header's edge is read at the time of the call, so a point taken before a drag is out of
  // date after it.
  Point Grip(std::string_view column) {
    return {FindControl(list_, column).GetBounds().Right(), 9};
  }
};

TEST_F(ListPanelTest, HeadersSortWithThePreviousColumnBreakingTies) {
  AddRow("c", 10);
  AddRow("B", 9);
  AddRow("a", 10);
  AddRow("d", 2);
  ASSERT_THAT(ShownText(list_), HasSubstr("10"));  // Painting leaves the numbers numbers.

  Click(list_, "name");
  EXPECT_EQ(Names(), "aBcd");
  Click(list_, "size");
  // As numbers 2 < 9 < 10, where text would put 10 first. The two tens keep the order of the name
  // sort before, a ahead of c.
  EXPECT_EQ(Names(), "dBac");
  Click(list_, "size");
  // The second click turns the whole order round, ties included.
  EXPECT_EQ(Names(), "caBd");
  Click(list_, "name");
  EXPECT_EQ(Names(), "dcBa");

  list_.SetColumnSortable(1, false);
  Click(list_, "size");
  EXPECT_EQ(Names(), "dcBa");
}

TEST_F(ListPanelTest, PaintingAndSortingReadRowsWithoutMakingTrees) {
  const int wide = list_.AddItem(*MakeKeyValues("row", "name", u"\u0416b", "size", 1.5f));
  AddRow("B", "x");
  AddRow("a", 3);
  Click(list_, "size");
  Click(list_, "name");
  EXPECT_EQ(Names(), "aB\u0416b");
  EXPECT_THAT(ShownText(list_), HasSubstr("1.500000"));
  // This has to come before GetItem(wide) below, which hands out a tree and so makes one for that
  // row.
  for (int row = 0; row < list_.GetItemCount(); ++row) {
    EXPECT_FALSE(list_.GetItemData(list_.GetItemIDFromRow(row))->data.HasTree()) << row;
  }
  EXPECT_EQ(list_.GetItem("ROW"), 0);

  list_.GetItem(wide)->SetString("name", "0");
  list_.ApplyItemChanges(wide);
  list_.SortList();
  EXPECT_EQ(Names(), "0aB");
  EXPECT_TRUE(list_.GetItemData(wide)->data.HasTree());
}

TEST_F(ListPanelTest, PaintingAndSortingLeaveWideTextWhole) {
  const std::u16string name(300, u'\u0416');
  const int item = list_.AddItem(*MakeKeyValues("row", "name", name));
  AddRows(1);
  Click(list_, "name");
  EXPECT_EQ(list_.GetItem(item)->FindKey("name")->GetDataType(), KeyValuesType::kWideString);
  EXPECT_EQ(list_.GetCellText(item, 0), name);
}

// The row holds the name its record shared, which outlives the record and its first holder.
TEST_F(ListPanelTest, RowsHoldASharedNameAndShowIt) {
  auto name = std::make_unique<text::SharedText>("b shared");
  const char* const chars = name->c_str();
  const int shared = list_.AddItem(*MakeKeyValues("row", "name", *name, "size", 2));
  AddRow("c", 1);
  AddRow("a", 3);
  // The row's own hold now keeps the text alive. Equal pointers below show that neither adding the
  // row nor sorting it copied the characters.
  name.reset();
  Click(list_, "name");
  EXPECT_EQ(Names(), "ab sharedc");
  EXPECT_THAT(ShownText(list_), HasSubstr("b shared"));
  EXPECT_EQ(list_.GetItemData(shared)->data.ViewString("name")->data(), chars);
  EXPECT_EQ(list_.GetItem(shared)->ViewString("name")->data(), chars);
  Click(list_, "name");
  EXPECT_EQ(Names(), "cb shareda");
}

TEST_F(ListPanelTest, RowsKeepTheirPlacesUntilTheNextSort) {
  list_.SetSortColumn(1);
  const int a = AddRow("a", "9");
  AddRow("b", "10");
  AddRow("c", "10");
  Settle();
  EXPECT_EQ(Names(), "abc");
  list_.SortList();
  EXPECT_EQ(Names(), "cba");  // As text, and of equals the later first.

  list_.GetItem(a)->SetString("size", "0");
  list_.ApplyItemChanges(a);
  Settle();
  EXPECT_EQ(Names(), "cba");
  // The sort is put off until the list settles, and it takes the earlier edit of a along: sizes 0,
  // 05, 10, 10 give a, d, c, b.
  list_.AddItem(*MakeKeyValues("row", "name", "d", "size", "05"), 0, false, /*sortLater=*/true);
  Settle();
  EXPECT_EQ(Names(), "adcb");

  list_.SetSortFunc(1, [](const ListPanelItem& x, const ListPanelItem& y) {
    // The result is negative when x is the larger, so large sizes come first: 10, 10, 5, 0. The
    // equal tens still stand later first.
    return y.data->GetInt("size") - x.data->GetInt("size");
  });
  list_.SortList();
  EXPECT_EQ(Names(), "cbda");
}

TEST_F(ListPanelTest, TextsSortByEveryByteWithoutRegardToCase) {
  using namespace std::string_literals;
  // Letters compare in their small forms: [ is 0x5B and comes before Z, read as z, 0x7A, though by
  // plain bytes Z, 0x5A, would be first. Bytes from 0x80 up count as large and not as negative, so
  // they follow ASCII. The s suffix keeps the zero byte in its string; without it that entry would
  // equal the one before.
  const std::string kAscending[] = {
      "",
      "0123456789abcde",
      "0123456789ABCDEF",
      "0123456789abcdef\0"s,
      "0123456789abcdefa",
      "0123456789ABCDEFaa",
      "0123456789abcdefAB",
      "0123456789ABCDEFb",
      "0123456789abcdef\xC3\xA9",
      "1",
      "@",  // The neighbours of the capitals stay as they are.
      "[",
      "Z",
      "z{",
      "\xC1",  // A capital's byte with the high bit set is no capital.
      "\xE1",
  };
  std::vector<int> items(std::size(kAscending));
  // Each index occurs once, and items[i] keeps the id of text i, so items is the expected row
  // order however the rows were added. Were the last two texts taken as equal, 15, added after 14,
  // would come first.
  for (const int i : {4, 14, 10, 0, 12, 7, 9, 2, 11, 5, 1, 13, 8, 15, 6, 3}) {
    items[i] = list_.AddItem(*MakeKeyValues("row", "name", kAscending[i]));
  }
  list_.SetSortColumn(0);
  list_.SortList();
  std::vector<int> shown;
  for (int row = 0; row < list_.GetItemCount(); ++row) {
    shown.push_back(list_.GetItemIDFromRow(row));
  }
  EXPECT_EQ(shown, items);
}

TEST_F(ListPanelTest, EqualsSortByWhenTheyWereAdded) {
  list_.SetSortColumn(1);
  const int a = AddRow("a", 1);
  const int b = AddRow("b", 1);
  AddRow("c", 1);
  list_.RemoveItem(a);
  AddRow("d", 1);  // It may take the removed row's id.
  // Showing b again puts its row at the end but doesn't make it newer. Ties go by the time of
  // adding, latest first, so neither a reused id nor the row number counts.
  list_.SetItemVisible(b, false);
  list_.SetItemVisible(b, true);
  list_.SortList();
  EXPECT_EQ(Names(), "dcb");
}

TEST_F(ListPanelTest, SortingKeepsTheSelectedRowAtItsHeight) {
  AddRows(40);
  Click(list_, "size");
  Click(list_, RowPoint(0));
  PressKeys({KeyCode::kEnd});
  // End leaves rows 30 to 39 in view, so the third row down is item 32. The descending sort moves
  // it to row 39 - 32 = 7, and the list has to start at row 5 to keep it at the same height.
  Click(list_, RowPoint(2));
  ASSERT_THAT(Selection(), ElementsAre(32));
  Click(list_, "size");
  EXPECT_EQ(list_.GetItemCurrentRow(32) - list_.GetStartItem(), 2);
}

TEST_F(ListPanelTest, HiddenAndRemovedRowsLeaveTheSelection) {
  const int a = AddRow("a", 1);
  const int b = AddRow("b", 2);
  list_.AddSelectedItem(a);
  list_.AddSelectedItem(b);
  list_.AddSelectedItem(b);
  list_.SetItemVisible(a, false);
  EXPECT_EQ(Names(), "b");
  list_.SetItemVisible(a, true);
  EXPECT_EQ(Names(), "ba");
  list_.RemoveItem(b);
  EXPECT_THAT(Selection(), IsEmpty());
  EXPECT_EQ(list_.GetItem(b), nullptr);
}

TEST_F(ListPanelTest, MouseSelectsRowsAndRanges) {
  AddRows(6);
  {
    HeldKey shift(KeyCode::kLeftShift);
    // With nothing selected yet, a shift click takes the range from the first row, and each of the
    // three rows sends its own signal.
    Click(list_, RowPoint(2));
  }
  EXPECT_THAT(Selection(), ElementsAre(0, 1, 2));
  EXPECT_THAT(log_.Take("ItemSelected"), SizeIs(3));
  {
    HeldKey control(KeyCode::kLeftControl);
    Click(list_, RowPoint(0));
    // Control clicks switch single rows: 0 leaves the selection without a signal, and 4 joins it
    // with one.
    Click(list_, RowPoint(4));
  }
  EXPECT_THAT(Selection(), ElementsAre(1, 2, 4));
  EXPECT_THAT(log_.Take("ItemSelected"), SizeIs(1));
  EXPECT_EQ(Automation().GetPixel(list_.GetRuntimePanel(), RowPoint(4, 250)),
            SchemeColor("Menu/ArmedBgColor"));

  Click(list_, RowPoint(4), MouseCode::kRight);
  // Row 8 lies past the six rows. The signal still names the first selected item, 1, and the
  // selection isn't changed.
  Click(list_, RowPoint(8), MouseCode::kRight);
  EXPECT_THAT(log_.Take(), ElementsAre("OpenContextMenu itemID=1", "OpenContextMenu itemID=1"));

  owner_.keys.clear();
  DoubleClick(list_, RowPoint(5));
  EXPECT_THAT(Selection(), ElementsAre(5));
  EXPECT_THAT(owner_.keys, ElementsAre(KeyCode::kEnter));
}

TEST_F(ListPanelTest, KeysMoveTheSelectionAndScroll) {
  AddRows(30);
  Click(list_, RowPoint(0));
  using enum KeyCode;
  // Each step starts where the last one ended. A page moves by nine rows, one less than are in
  // view, so one row stays in sight: 0, 9, 18. The top row stops at 30 - 10 = 20.
  for (const auto& [key, row, top] : {std::tuple{kUp, 0, 0},
                                      {kPageDown, 9, 0},
                                      {kPageDown, 18, 9},
                                      {kDown, 19, 10},
                                      {kPageUp, 10, 10},
                                      {kPageUp, 1, 1},
                                      {kEnd, 29, 20},
                                      {kDown, 29, 20},
                                      {kHome, 0, 0}}) {
    PressKey(key);
    EXPECT_THAT(Selection(), ElementsAre(row));
    EXPECT_EQ(list_.GetStartItem(), top) << row;
  }
  list_.RemoveAll();
  PressKey(kEnter);
  EXPECT_THAT(owner_.keys, IsEmpty());
}

TEST_F(ListPanelTest, CellsAreSelectedOneAtATimePastHiddenColumns) {
  AddRows(3);
  list_.SetSelectIndividualCells(true);
  list_.SetColumnVisible(1, false);
  Settle();
  Click(list_, RowPoint(1, 120));
  EXPECT_EQ(list_.GetSelectedColumn(), 2);
  EXPECT_THAT(log_.Take("ItemSelected"), SizeIs(3));
  EXPECT_EQ(list_.GetCellBounds(1, 2), (Rect{100, kTableTop + kRowHeight, 181, kRowHeight}));
  PressKey(KeyCode::kRight);
  EXPECT_EQ(list_.GetSelectedColumn(), 2);
  PressKey(KeyCode::kLeft);
  EXPECT_EQ(list_.GetSelectedColumn(), 1);
}

TEST_F(ListPanelTest, ScrollingStaysWithinTheRows) {
  AddRows(2);
  TurnWheel(list_, -5);
  AddRows(28);
  EXPECT_EQ(list_.GetStartItem(), 0);
  // A wheel step moves three rows, and the click low on the bar moves one: 6, then 7.
  TurnWheel(list_, -2);
  EXPECT_EQ(list_.GetStartItem(), 6);
  Click(FindControl(list_, "VertScrollBar"), {9, 190});
  EXPECT_EQ(list_.GetStartItem(), 7);

  for (int itemId = 1; itemId < 30; ++itemId)
    list_.RemoveItem(itemId);
  EXPECT_THAT(ShownText(list_), HasSubstr("row0"));
  list_.RemoveAll();
  list_.SetEmptyListText("Nothing yet");
  EXPECT_THAT(ShownText(list_), HasSubstr("Nothing yet"));
}

TEST_F(ListPanelTest, GripsResizeColumnsWithinTheirLimits) {
  EXPECT_THAT(Widths(), ElementsAre(100, 80, 101));
  Drag(list_, Grip("name"), {30, 0});
  EXPECT_THAT(Widths(), ElementsAre(130, 80, 71));
  Drag(list_, Grip("size"), {-200, 0});
  EXPECT_THAT(Widths(), ElementsAre(130, 20, 131));
  // The widths keep the sum of 281. Asking for 130 + 160 = 290 is cut to 240, which leaves size
  // its least width of 20 and kind 21.
  Drag(list_, Grip("name"), {160, 0});
  EXPECT_THAT(Widths(), ElementsAre(240, 20, 21));

  AddRow("Salt & Signal", 1);
  DoubleClick(list_, Grip("name"));
  EXPECT_LT(Widths()[0], 120);
  EXPECT_THAT(ShownText(list_), HasSubstr("Salt & Signal"));
}

TEST_F(ListPanelTest, ColumnsFollowTheListsWidth) {
  list_.RemoveColumn(0);
  // With this flag name takes up the changes instead of the last column: 40 wider gives it 140, 60
  // narrower gives it 40, and kind stays at 101.
  list_.AddColumnHeader(0, "name", "Name", 100, ListPanel::kColumnResizeWithWindow);
  list_.SetWide(340);
  EXPECT_THAT(Widths(), ElementsAre(140, 80, 101));
  list_.SetWide(240);
  EXPECT_THAT(Widths(), ElementsAre(40, 80, 101));
  // The columns get the list's width less 19, here 81. With name down to 20 and kind to 21, size
  // has to shrink to 40.
  list_.SetWide(100);
  EXPECT_THAT(Widths(), ElementsAre(20, 40, 21));
}

TEST_F(ListPanelTest, SqueezedColumnsStayPutAndTheirTextsKeepInside) {
  AddRow("wide", 7);
  list_.SetWide(68);
  // 68 - 19 = 49 is too little for three columns of 20, so they share it evenly and the last gets
  // the odd unit. A refresh must not shift them.
  EXPECT_THAT(Widths(), ElementsAre(16, 16, 17));
  list_.RefreshAllItems();
  EXPECT_THAT(Widths(), ElementsAre(16, 16, 17));
  EXPECT_THAT(ShownText(list_), HasSubstr("w\n7"));
}

TEST_F(ListPanelTest, TheUserHidesColumnsAndTheChoiceIsKept) {
  list_.AddColumnHeader(3, "key", "Key", 40, ListPanel::kColumnUnhidable);
  Settle();
  Click(FindControl(list_, "name"), MouseCode::kRight);
  ASSERT_EQ(ShownWindow<Menu>(), nullptr);
  list_.SetAllowUserModificationOfColumns(true);
  Click(FindControl(list_, "name"), MouseCode::kRight);
  Menu* menu = ShownWindow<Menu>();
  ASSERT_NE(menu, nullptr);
  // Three eighths of the way down falls on the second entry, Size.
  Click(*menu, {20, menu->GetTall() * 3 / 8});
  EXPECT_THAT(ShownText(list_), Not(HasSubstr("Size")));

  const int children = list_.GetChildCount();
  Click(FindControl(list_, "name"), MouseCode::kRight);
  PressKey(KeyCode::kEscape);
  EXPECT_EQ(list_.GetChildCount(), children) << "Each opening leaves a menu behind";

  KeyValues config("List");
  list_.GetUserConfigSettings(config);
  EXPECT_EQ(config.GetInt("0_hidden", -1), 0);
  EXPECT_EQ(config.GetInt("1_hidden"), 1);
  // A 2 doesn't hide name, the 0 brings size back, and key stays because it was added as
  // unhidable.
  list_.ApplyUserConfigSettings(
      *MakeKeyValues("List", "0_hidden", 2, "1_hidden", 0, "3_hidden", 1));
  Settle();
  for (const char* column : {"name", "size", "key"}) {
    EXPECT_TRUE(FindControl(list_, column).IsVisible()) << column;
  }
}

TEST_F(ListPanelTest, BadColumnsAreIgnored) {
  // The columns are 0 to 2, so these numbers lie just outside on either side. The messages are
  // posted, and Widths settles the list before it measures.
  for (const int column : {-1, 3}) {
    for (const char* name : {"SetSortColumn", "ColumnResized", "ResizeColumnToContents"}) {
      list_.PostMessage(&list_, MakeKeyValues(name, "column", column, "delta", 5));
    }
    list_.RemoveColumn(column);
  }
  list_.SetColumnHeaderImage(0, 1);
  EXPECT_THAT(Widths(), ElementsAre(100, 80, 101));

  AddRows(1);
  while (list_.GetColumnCount() > 0)
    list_.RemoveColumn(0);
  list_.SetWide(5);
  Settle();
  EXPECT_EQ(list_.GetCellText(0, 0), u"");
}

}  // namespace
}  // namespace test
