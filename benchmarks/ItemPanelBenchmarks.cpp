// The controls that keep a panel for each item.

#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/lists/TreeView.h"
#include "skarl2/controls/menus/Menu.h"

namespace bench {
namespace {

using namespace skarl2;

constexpr int kSections = 2;
constexpr int kColumnWidth = 300;
constexpr int kMenuRows = 20;

// A strict "less than", so two items of the same name are equal in order. It looks up both records
// at every comparison, which is the cost that a sort key spares.
bool ByName(SectionedListPanel& list, int a, int b) {
  return list.GetItemRecord(a)->PeekString("name") < list.GetItemRecord(b)->PeekString("name");
}

// Has to read the same field as ByName; otherwise the fills with and without keys would sort
// differently and their times could not be compared.
std::string NameOf(const CompactKeyValues& data) {
  return data.PeekString("name");
}

// The sections and their columns come first, since the items name the section that they go into.
// Paint ends the work, so layout and drawing that were put off until then are inside the timing of
// the callers.
void FillAndPaint(SectionedListPanel& list, const std::vector<std::string>& names,
                  bool byKey = false) {
  for (int section = 0; section < kSections; ++section) {
    list.AddSection(section, "section", ByName);
    if (byKey) list.SetSectionSortKey(section, NameOf);
    list.AddColumnToSection(section, "name", "Name", 0, kColumnWidth);
    list.AddColumnToSection(section, "state", "State", 0, kColumnWidth);
  }
  for (const std::string& name : names) {
    // The number of items so far picks the section, so items go in turn to 0, 1, 0, 1 and each
    // section gets half.
    list.AddItem(list.GetItemCount() % kSections,
                 *MakeKeyValues("item", "name", name, "state", "Ready"));
  }
  Stage::Paint();
}

// The sample names and the window are made before the clock starts, and every call has a window of
// its own, so no run inherits items from another.
double FillSectionedList(int count) {
  const std::vector<std::string> names = SampleTexts(count);
  Stage stage;
  auto& list = stage.Show<SectionedListPanel>();
  return Time([&] { FillAndPaint(list, names); });
}

// The same order, from keys drawn once for each item.
double FillSectionedListByKey(int count) {
  const std::vector<std::string> names = SampleTexts(count);
  Stage stage;
  auto& list = stage.Show<SectionedListPanel>();
  return Time([&] { FillAndPaint(list, names, /*byKey=*/true); });
}

// Filling and the first paint come before the clock, so only the scrolling is measured.
double ScrollSectionedList(int count) {
  Stage stage;
  auto& list = stage.Show<SectionedListPanel>();
  FillAndPaint(list, SampleTexts(count));
  return Time([&] { Stage::ScrollToAndFro(list); });
}

double FillMenu(int count) {
  const std::vector<std::string> names = SampleTexts(count);
  Stage stage;
  auto* menu = new Menu(&stage.Show<Panel>(), "Menu");
  // Only 20 rows show at a time, however many items are added.
  menu->SetNumberOfVisibleItems(kMenuRows);
  return Time([&] {
    for (const std::string& name : names)
      menu->AddMenuItem(name, nullptr);
    menu->SetVisible(true);
    Stage::Paint();
  });
}

double FillTreeFolder(int count) {
  const std::vector<std::string> names = SampleTexts(count);
  Stage stage;
  auto& tree = stage.Show<TreeView>();
  // The folder exists before the clock starts; the timing covers adding its children, expanding it
  // and painting the result.
  const int folder = tree.AddItem(*MakeKeyValues("item", "Text", "Folder"), TreeView::kNoItem);
  return Time([&] {
    for (const std::string& name : names)
      tree.AddItem(*MakeKeyValues("item", "Text", name), folder);
    tree.ExpandItem(folder, true);
    Stage::Paint();
  });
}

// Ten times the items may cost at most eleven times as much.
constexpr double kTenfoldLimit = 11;
constexpr int kMany = 10'000;
constexpr int kTenfold = 100'000;

// The larger count is the measured side and the smaller the reference. If 10,000 items take 50 ms,
// 100,000 may take at most 550 ms.
Ratio Tenfold(const std::string& name, Work work) {
  return {"Tenfold/" + name, kTenfoldLimit, {work, kTenfold}, {work, kMany}};
}

// The scroll entry with limit 1.5 compares 5,000 items with 50: a hundred times the items may add
// only half to the time, so scrolling must hardly depend on the length of the list.
const Ratio kRatios[] = {
    Ratio::OfGrowth("SectionedListFill", FillSectionedList),
    Ratio::OfGrowth("MenuFill", FillMenu),
    Ratio::OfGrowth("TreeFolderFill", FillTreeFolder),
    {"SectionedListScroll", 1.5, {ScrollSectionedList, 5'000}, {ScrollSectionedList, 50}},
    Tenfold("SectionedListFill", FillSectionedList),
    Tenfold("SectionedListFillByKey", FillSectionedListByKey),
    Tenfold("SectionedListScroll", ScrollSectionedList),
    Tenfold("MenuFill", FillMenu),
    Tenfold("TreeFolderFill", FillTreeFolder),
};

}  // namespace
}  // namespace bench
