// ListPanel against QTreeWidget, on a table of four text columns.

#include <array>

#include <QScrollBar>
#include <QTreeWidget>

#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace bench {
namespace {

using namespace skarl2;

constexpr std::array kColumns = {"name", "maker", "kind", "note"};
constexpr int kColumnCount = kColumns.size();
constexpr int kColumnWidth = 190;
constexpr int kRows = 10'000;
constexpr int kPages = 100;

using Rows = std::vector<std::array<std::string, kColumnCount>>;

Rows MakeRows(int count) {
  Rows rows(count);
  const std::vector<std::string> texts = SampleTexts(count * kColumnCount);
  auto text = texts.begin();
  for (auto& row : rows) {
    for (std::string& cell : row)
      cell = *text++;
  }
  return rows;
}

class OurTable {
 public:
  OurTable() {
    for (int column = 0; column < kColumnCount; ++column) {
      list_.AddColumnHeader(column, kColumns[column], kColumns[column], kColumnWidth);
    }
    test::Settle();
  }

  void Fill(const Rows& rows) {
    KeyValues data("row");
    for (const auto& row : rows) {
      for (int column = 0; column < kColumnCount; ++column) {
        data.SetString(kColumns[column], row[column]);
      }
      list_.AddItem(data);
    }
  }

  void SortAndPaint(int column) {
    list_.SetSortColumn(column);
    list_.SortList();
    Stage::Paint();
  }

  void ScrollAndPaint() {
    auto& bar = test::Find<ScrollBar>(list_, "VertScrollBar");
    bar.SetValue(bar.GetValue() + bar.GetRangeWindow());
    Stage::Paint();
  }

  void SelectAllAndPaint() {
    for (int row = 0; row < list_.GetItemCount(); ++row) {
      list_.AddSelectedItem(list_.GetItemIDFromRow(row));
    }
    Stage::Paint();
  }

 private:
  Stage stage_;
  ListPanel& list_ = stage_.Show<ListPanel>();
};

class PeerTable {
 public:
  PeerTable() {
    tree_.setUniformRowHeights(true);
    tree_.setRootIsDecorated(false);
    tree_.setHeaderLabels({kColumns.begin(), kColumns.end()});
    for (int column = 0; column < kColumnCount; ++column) {
      tree_.setColumnWidth(column, kColumnWidth);
    }
    ShowPeer(tree_);
  }

  void Fill(const Rows& rows) {
    QList<QTreeWidgetItem*> items;
    for (const auto& row : rows) {
      QStringList cells;
      for (const std::string& cell : row)
        cells += QString::fromStdString(cell);
      items += new QTreeWidgetItem(cells);
    }
    tree_.addTopLevelItems(items);
  }

  void SortAndPaint(int column) {
    tree_.sortItems(column, Qt::AscendingOrder);
    tree_.doItemsLayout();
    PaintPeer();
  }

  void ScrollAndPaint() {
    tree_.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    PaintPeer();
  }

 private:
  QTreeWidget tree_;
};

template <typename Table>
struct FilledTable : Table {
  explicit FilledTable(int count) {
    this->Fill(MakeRows(count));
    this->SortAndPaint(0);
  }
};

template <typename Table>
double FillSortAndPaint(int count) {
  const Rows rows = MakeRows(count);
  Table table;
  return Time([&] {
    table.Fill(rows);
    table.SortAndPaint(0);
  });
}

template <typename Table>
double SortAgain(int count) {
  FilledTable<Table> table(count);
  return Time([&] { table.SortAndPaint(1); });
}

// A hundred pages of the full table, and as large a share of a shorter one.
template <typename Table>
double Scroll(int count) {
  FilledTable<Table> table(count);
  return Time([&] {
    for (int page = 0; page < kPages * count / kRows; ++page)
      table.ScrollAndPaint();
  });
}

double SelectAll(int count) {
  FilledTable<OurTable> table(count);
  return Time([&] { table.SelectAllAndPaint(); });
}

const Ratio kRatios[] = {
    Ratio::ToPeer("ListFill", 1.0, FillSortAndPaint<OurTable>, FillSortAndPaint<PeerTable>),
    Ratio::ToPeer("ListSort", 0.5, SortAgain<OurTable>, SortAgain<PeerTable>),
    Ratio::ToPeer("ListScroll", 0.5, Scroll<OurTable>, Scroll<PeerTable>),
    Ratio::OfGrowth("ListFill", FillSortAndPaint<OurTable>),
    Ratio::OfGrowth("ListSort", SortAgain<OurTable>),
    Ratio::OfGrowth("ListScroll", Scroll<OurTable>),
    Ratio::OfGrowth("ListSelectAll", SelectAll),
};

}  // namespace
}  // namespace bench
