/*
 * Drives a SectionedListPanel, whose items stand under section headers and are shown by buttons
 * that pass from item to item. The fixture sets up one section sorted by name and one that keeps
 * the order of adding; tests then compare painted text, signals and selection. Items are read from
 * compact records, and some tests check when a record gets a tree and whose text it holds. Shown
 * settles the list before it reads it, while Middle takes an item's place as it is, so a changed
 * list has to be settled first.
 */
#include "Interfaces/SharedText.h"
#include "Interfaces/Text.h"
#include "skarl2/controls/images/ImageList.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "tests/skarl2/controls/lists/ListTest.h"
#include "tests/support/AllocatedBytes.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

bool ByName(SectionedListPanel& list, int a, int b) {
  return list.GetItemRecord(a)->PeekString("name") < list.GetItemRecord(b)->PeekString("name");
}

class SectionedListTest : public ListTest<SectionedListPanel> {
 protected:
  // Neither id is the section's place: sections show in the order they were added, so 7 stands
  // above 3.
  static constexpr int kSorted = 7;
  static constexpr int kUnsorted = 3;
  static constexpr int kHeaderHeight = 23;

  SectionedListTest() {
    list_.AddSection(kSorted, "sorted", ByName);
    list_.AddColumnToSection(kSorted, "name", "Mine", 0, 120);
    list_.AddColumnToSection(kSorted, "state", "", 0, 100);
    list_.AddSection(kUnsorted, u"unsorted");
    list_.AddColumnToSection(kUnsorted, "name", u"Others", 0, 120);
  }

  int AddItem(int section, std::string_view name) {
    return list_.AddItem(section, *MakeKeyValues("item", "name", name));
  }

  void AddItems(int count) {
    for (int i = 0; i < count; ++i)
      AddItem(kUnsorted, "item" + std::to_string(i));
    Settle();
  }

  std::string Shown() {
    Settle();
    return text::ReplaceAll(ShownText(list_), "\n", " ");
  }

  // The item has to be in a section that exists, since GetCellBounds gives no value for a stray
  // one and the result is used as it comes.
  Point Middle(int itemId) { return list_.GetCellBounds(itemId, 0)->Center(); }
  ScrollBar& Bar() { return Find<ScrollBar>(list_, "SectionedScrollBar"); }
};

TEST_F(SectionedListTest, ItemsShowUnderTheirSectionsInOrder) {
  AddItem(kUnsorted, "z");
  const int y = AddItem(kUnsorted, "y");
  const int stray = AddItem(99, "stray");
  EXPECT_EQ(Shown(), "Others z y");
  EXPECT_EQ(list_.GetCellBounds(stray, 0), std::nullopt);

  // This call takes the section's place, 0, and not its id, 7. Without it an empty section shows
  // no header, which is why Mine was missing above.
  list_.SetSectionAlwaysVisible(0, true);
  EXPECT_EQ(Shown(), "Mine Others z y");
  EXPECT_EQ(list_.GetContentSize().tall, 5 + 2 * (kHeaderHeight + 8) + 2 * 20);

  const int b = AddItem(kSorted, "b");
  AddItem(kSorted, "R&D");
  list_.ModifyItem(y, kSorted, *MakeKeyValues("item", "name", "a", "state", 5));
  list_.ModifyColumn(kSorted, "STATE", u"State");
  // Names compare byte by byte, so the capital R comes before a. Modifying y with another section
  // id moved it there, and the column was found without regard to case.
  EXPECT_EQ(Shown(), "Mine State R&D a 5 b Others z");
  list_.RemoveItem(b);
  EXPECT_EQ(Shown(), "Mine State R&D a 5 Others z");
  list_.RemoveAllSections();
  EXPECT_EQ(Shown(), "");
}

TEST_F(SectionedListTest, SortKeysGiveTheOrderOfTheSortFunction) {
  for (const char* name : {"m", "b", "m", "a", "z", "b", "m"})
    AddItem(kSorted, name);
  const auto rows = [this] {
    Settle();
    std::vector<int> items;
    for (int row = 0; row < list_.GetItemCount(); ++row)
      items.push_back(list_.GetItemIDFromRow(row));
    return items;
  };
  const std::vector<int> bySortFunction = rows();
  // Ids follow the order of adding, so the equal names b (1, 5) and m (0, 2, 6) keep that order.
  // Sorting by key must give the same.
  ASSERT_THAT(bySortFunction, ElementsAre(3, 1, 5, 0, 2, 6, 4));
  EXPECT_TRUE(list_.SetSectionSortKey(
      kSorted, [](const CompactKeyValues& data) { return data.PeekString("name"); }));
  EXPECT_EQ(rows(), bySortFunction);
  list_.ModifyItem(4, kSorted, *MakeKeyValues("item", "name", "0"));
  EXPECT_EQ(Shown(), "Mine 0 a b b m m m");
  EXPECT_FALSE(list_.SetSectionSortKey(99, {}));
}

// Items are read from their compact records; a tree is made for whoever asks for one, and what
// is changed in it shows.
TEST_F(SectionedListTest, ShowingAndSortingItemsMakesNoTrees) {
  constexpr int kByRecord = 5;
  list_.AddSection(kByRecord, "byRecord", [](SectionedListPanel& list, int a, int b) {
    return list.GetItemRecord(a)->GetInt("rank") < list.GetItemRecord(b)->GetInt("rank");
  });
  list_.AddColumnToSection(kByRecord, "name", "Ranked", 0, 120);
  std::vector<int> items;
  for (const int rank : {3, 1, 2}) {
    items.push_back(list_.AddItem(
        kByRecord, *MakeKeyValues("item", "name", "rank" + std::to_string(rank), "rank", rank)));
  }
  EXPECT_EQ(Shown(), "Ranked rank1 rank2 rank3");
  // The key is a text, so it orders numbers rightly only while they have equally many digits: 10
  // would come before 2. The ranks here stay below 10.
  ASSERT_TRUE(list_.SetSectionSortKey(
      kByRecord, [](const CompactKeyValues& data) { return std::to_string(data.GetInt("rank")); }));
  EXPECT_EQ(Shown(), "Ranked rank1 rank2 rank3");
  for (const int item : items) {
    EXPECT_FALSE(list_.GetItemRecord(item)->HasTree()) << item;
  }
  EXPECT_EQ(list_.GetItemRecord(99), nullptr);

  // Asking for the data makes the item's tree, and from then on the record reads from it: the new
  // name shows in PeekString without a ModifyItem.
  KeyValues* data = list_.GetItemData(items[1]);
  data->SetString("name", "renamed");
  list_.InvalidateItem(items[1]);
  EXPECT_EQ(Shown(), "Ranked renamed rank2 rank3");
  EXPECT_EQ(list_.GetItemData(items[1]), data);
  EXPECT_EQ(list_.GetItemRecord(items[1])->PeekString("name"), "renamed");
  list_.ModifyItem(items[1], kByRecord, *MakeKeyValues("item", "name", "last", "rank", 4));
  // ModifyItem leaves the item with a record that has no tree, so data must not be used past here.
  EXPECT_FALSE(list_.GetItemRecord(items[1])->HasTree());
  EXPECT_EQ(Shown(), "Ranked rank2 rank3 last");
  // An item made anew from its own tree.
  list_.GetItemData(items[2])->SetInt("rank", 5);
  // The source belongs to the very item being replaced, so it has to be read before the old record
  // goes. Rank 5 then puts rank2 behind the item called last, which has 4.
  list_.ModifyItem(items[2], kByRecord, *list_.GetItemData(items[2]));
  EXPECT_EQ(Shown(), "Ranked rank3 last rank2");
}

// A list told how many items come makes room for them once: filling it then allocates only the
// items' records.
TEST_F(SectionedListTest, ReservedItemsAreAddedWithoutMovingTheList) {
  constexpr int kItems = 1000;
  const auto record = MakeKeyValues("item", "name", 1);
  std::size_t before = AllocatedBytes();
  const auto one = std::make_unique<CompactKeyValues>(*record);
  // The list keeps the record objects in the room it reserves, so their own size is taken off
  // here, and what a record allocates besides is the cost of each item.
  const std::size_t recordBytes = AllocatedBytes() - before - sizeof(CompactKeyValues);
  list_.ReserveItems(kItems);
  // Taken after the reserving, and the loop doesn't settle the list, so neither the reserved room
  // nor layout enters the count.
  before = AllocatedBytes();
  for (int i = 0; i < kItems; ++i) {
    list_.AddItem(kUnsorted, *record);
  }
  EXPECT_EQ(AllocatedBytes() - before, kItems * recordBytes);
  EXPECT_EQ(list_.GetItemCount(), kItems);
}

// A row keeps a shared name as its record held it: sorting, painting and the item's tree read the
// one text, which outlives the record and the holders that brought it.
TEST_F(SectionedListTest, RowsHoldASharedNameAndShowIt) {
  std::vector<text::SharedText> names{text::SharedText("gamma"), text::SharedText("beta"),
                                      text::SharedText("alpha")};
  std::vector<int> items;
  for (const text::SharedText& name : names)
    items.push_back(list_.AddItem(kSorted, *MakeKeyValues("item", "name", name)));
  ASSERT_TRUE(list_.SetSectionSortKey(kSorted, [](const CompactKeyValues& data) {
    return std::string(data.ViewString("name").value_or(""));
  }));
  EXPECT_EQ(Shown(), "Mine alpha beta gamma");
  list_.ModifyItem(items[0], kSorted,
                   *MakeKeyValues("item", "name", text::SharedText("delta"), "state", 1));
  EXPECT_EQ(Shown(), "Mine alpha beta delta 1");
  // Item 0 has just been given a new record. The other two must still point at the characters of
  // the first holders, which a copy would not.
  for (const int i : {1, 2}) {
    EXPECT_EQ(list_.GetItemRecord(items[i])->ViewString("name")->data(), names[i].c_str());
  }
  EXPECT_EQ(list_.GetItemData(items[1])->ViewString("name")->data(), names[1].c_str());

  names.clear();
  list_.ModifyColumn(kSorted, "name", u"Mine");
  EXPECT_EQ(Shown(), "Mine alpha beta delta 1");
  EXPECT_EQ(list_.GetItemRecord(items[2])->PeekString("name"), "alpha");
  EXPECT_EQ(list_.GetItemData(items[1])->GetString("name"), "beta");
}

TEST_F(SectionedListTest, ReusedButtonsKeepNothingOfTheirLastItem) {
  list_.SetSelectedItem(list_.AddItem(kSorted, *MakeKeyValues("item", "name", "a", "state", "x")));
  Settle();
  log_.Take();
  list_.DeleteAllItems();
  const int item = AddItem(kUnsorted, "b");
  EXPECT_EQ(Shown(), "Others b");
  EXPECT_EQ(list_.GetSelectedItem(), SectionedListPanel::kNoItem);
  EXPECT_THAT(log_.Take(), IsEmpty());
  EXPECT_EQ(Automation().GetPixel(list_.GetRuntimePanel(), Middle(item)), list_.GetBgColor());

  list_.DeleteAllItems();
  PressKey(KeyCode::kEnter);  // Keys still find their way from the button that had the focus.
  EXPECT_THAT(owner_.keys, ElementsAre(KeyCode::kEnter));
}

TEST_F(SectionedListTest, ClicksAreReportedInOrder) {
  AddItems(3);
  Click(list_, Middle(1));
  Click(list_, Middle(1));
  // The click is signalled before the selection, and a second click on the selected item sends no
  // further ItemSelected.
  EXPECT_THAT(log_.Take(), ElementsAre("ItemLeftClick itemID=1", "ItemSelected itemID=1",
                                       "ItemLeftClick itemID=1"));
  EXPECT_EQ(Automation().GetPixel(list_.GetRuntimePanel(), Middle(1)),
            SchemeColor("BuddyButton/ArmedBgColor"));
  Click(list_, Middle(2), MouseCode::kRight);
  EXPECT_THAT(log_.Take(), ElementsAre("ItemContextMenu itemID=2", "ItemSelected itemID=2"));
  DoubleClick(list_, Middle(0));
  EXPECT_THAT(log_.Take(), ElementsAre("ItemLeftClick itemID=0", "ItemSelected itemID=0",
                                       "ItemDoubleLeftClick itemID=0"));
  EXPECT_THAT(owner_.keys, ElementsAre(KeyCode::kEnter));
  Click(list_, {100, 190});
  EXPECT_THAT(log_.Take(), ElementsAre("ItemSelected itemID=-1"));
}

TEST_F(SectionedListTest, KeysKeepTheSelectedItemInSight) {
  AddItems(40);
  list_.RequestFocus();
  using enum KeyCode;
  // With nothing selected, Up starts at the last item. A page is eight items here, 39 to 31 and 30
  // to 22, and on the last item Down and Page Down stay where they are.
  for (const auto& [key, item] : {std::pair{kUp, 39},
                                  {kDown, 39},
                                  {kPageDown, 39},
                                  {kPageUp, 31},
                                  {kUp, 30},
                                  {kPageUp, 22},
                                  {kDown, 23}}) {
    PressKey(key);
    ASSERT_EQ(list_.GetSelectedItem(), item);
    EXPECT_THAT(Shown(), HasSubstr("item" + std::to_string(item)));
  }
  TurnWheel(list_, 20);
  EXPECT_THAT(Shown(), HasSubstr("Others item0"));
  PressKey(kDown);  // The item has the keys even when it is scrolled away.
  EXPECT_THAT(Shown(), HasSubstr("item24"));
  for (int i = 0; i < 4; ++i)
    PressKey(kPageUp);
  EXPECT_EQ(Bar().GetValue(), 0);
}

TEST_F(SectionedListTest, OnlyItemsInSightTakePartInAFrame) {
  AddItems(500);
  list_.ScrollToItem(300);
  EXPECT_THAT(Shown(), HasSubstr("item299 item300"));
  // Children are made for the items in sight and not for all 500, so their number stays small.
  EXPECT_LT(list_.GetChildCount(), 20);
  Click(list_, Middle(299));
  EXPECT_EQ(list_.GetSelectedItem(), 299);

  list_.DeleteAllItems();
  AddItems(2);
  EXPECT_EQ(Shown(), "Others item0 item1");
  EXPECT_FALSE(Bar().IsVisible());
}

// Buttons pass from item to item as the list scrolls, and lend themselves to items out of sight.
TEST_F(SectionedListTest, AButtonShowsNothingOfTheItemItShowedBefore) {
  const auto icons = std::make_shared<ImageList>();
  const int icon = icons->AddImage(GetSchemeManager()->GetImage("Catalogue/Icons/ember-hollow"));
  list_.SetImageList(icons);
  list_.AddColumnToSection(kUnsorted, "icon", "", SectionedListPanel::kColumnImage, -1);
  for (int i = 0; i < 40; ++i) {
    list_.AddItem(kUnsorted, *MakeKeyValues("item", "name", "item" + std::to_string(i), "icon",
                                            i % 3 ? 0 : icon));
  }
  const int iconWide = icons->GetImage(icon)->GetSize().wide;
  ASSERT_GT(iconWide, 0);
  // The steps add up to 0, -2, -4 and -1. At each stop all 40 cells are measured, also those out
  // of sight, and an icon left over from a button's last item would give a wrong width. The column
  // was added with width -1 and takes its image's width.
  for (const int steps : {0, -2, -2, 3}) {
    TurnWheel(list_, steps);
    Settle();
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(list_.GetCellBounds(i, 1)->wide, i % 3 ? 0 : iconWide) << "item " << i;
    }
  }
  EXPECT_LT(list_.GetChildCount(), 20);
}

TEST_F(SectionedListTest, AnEditPanelCoversItsCellAndInputGoesToTheOwner) {
  const int item = AddItem(kSorted, "a");
  AddItems(30);
  Panel editor;
  list_.EnterEditMode(item, 1, editor);
  Settle();
  EXPECT_EQ(editor.GetBounds(), (Rect{120, 5 + kHeaderHeight, 100, kHeaderHeight}));
  PressKey(KeyCode::kDown);
  TurnWheel(list_, -1);
  EXPECT_THAT(owner_.keys, ElementsAre(KeyCode::kDown));
  EXPECT_EQ(owner_.wheelSteps, -1);
  // The editor lives on this function's stack, so the list has to let go of it before it is
  // destroyed.
  list_.LeaveEditMode();
  EXPECT_EQ(editor.GetParent(), nullptr);
}

TEST_F(SectionedListTest, RemovingItemsWhileScrolledKeepsSelectionFocusAndMenusRight) {
  AddItems(40);
  list_.ScrollToItem(39);
  Settle();
  Click(list_, Middle(35));
  ASSERT_EQ(list_.GetSelectedItem(), 35);
  // Five rows above the selected one go, so it moves up to where another item stood. Selection,
  // highlight and menu clicks have to follow the id and not the place.
  for (const int gone : {30, 31, 32, 33, 34, 36})
    list_.RemoveItem(gone);
  EXPECT_THAT(Shown(), HasSubstr("item29 item35 item37 item38 item39"));
  EXPECT_EQ(list_.GetSelectedItem(), 35);
  EXPECT_EQ(Automation().GetPixel(list_.GetRuntimePanel(), Middle(35)),
            SchemeColor("BuddyButton/ArmedBgColor"));
  log_.Take();
  Click(list_, Middle(37), MouseCode::kRight);
  EXPECT_THAT(log_.Take(), ElementsAre("ItemContextMenu itemID=37", "ItemSelected itemID=37"));
  PressKey(KeyCode::kDown);
  EXPECT_EQ(list_.GetSelectedItem(), 38);

  list_.RemoveItem(38);  // The item that had the key focus.
  EXPECT_THAT(Shown(), HasSubstr("item37 item39"));
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(owner_.keys, ElementsAre(KeyCode::kEnter));
  Click(list_, Middle(39));
  EXPECT_EQ(list_.GetSelectedItem(), 39);
  PressKey(KeyCode::kUp);
  EXPECT_EQ(list_.GetSelectedItem(), 37);
}

TEST_F(SectionedListTest, BadIdsGiveNeutralAnswers) {
  AddItems(1);
  list_.ScrollToItem(-1);
  list_.SetSectionFgColor(kSorted, {});
  EXPECT_FALSE(list_.AddColumnToSection(99, "name", "", 0, 10));
  EXPECT_FALSE(list_.ModifyItem(1, kSorted, KeyValues("item")));
  EXPECT_EQ(list_.GetColumnWidthBySection(kSorted, -1), 0);
  // A bad column of a good item gives bounds of no width, while an item in an unknown section
  // gives no bounds at all.
  EXPECT_EQ(list_.GetCellBounds(0, -1)->wide, 0);
}

}  // namespace
}  // namespace test
