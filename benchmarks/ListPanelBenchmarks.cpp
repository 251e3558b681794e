// ListPanel against QTreeWidget and against a QTreeView over a model of its own, on a table of four
// text columns with rows 20 pixels tall.

#include <algorithm>
#include <array>

#include <QAbstractTableModel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>

#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace bench {
namespace {

using namespace skarl2;

// Each name serves both as the key of a cell in a row's KeyValues and as the text of the column's
// header.
constexpr std::array kColumns = {"name", "maker", "kind", "note"};
constexpr int kColumnCount = kColumns.size();
constexpr int kColumnWidth = 190;
constexpr int kRowHeight = 20;
// A page for every hundred rows.
constexpr int kRowsPerPage = 100;

using Rows = std::vector<std::array<std::string, kColumnCount>>;

// One run of sample texts is dealt out row by row, four to a row, so 10,000 rows use 40,000 texts.
// The iterator is not checked against the end; the request for count times the columns is what
// keeps it in range.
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

// Has the same Fill, SortAndPaint and ScrollAndPaint as PeerTable, so the measuring templates
// below take either one.
class OurTable {
 public:
  OurTable() {
    for (int column = 0; column < kColumnCount; ++column) {
      list_.AddColumnHeader(column, kColumns[column], kColumns[column], kColumnWidth);
    }
    test::Settle();
  }

  void Fill(const Rows& rows) {
    // One object serves all rows. Each pass sets all four keys again, so no cell of the row before
    // is left in it.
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
    // Moves on by one window's worth of the bar's range, the counterpart of the page step that
    // PeerTable triggers.
    bar.SetValue(bar.GetValue() + bar.GetRangeWindow());
    Stage::Paint();
  }

  void SelectAllAndPaint() {
    // Goes by row and asks for the id of each, since the selection takes ids and sorting can part
    // the two.
    for (int row = 0; row < list_.GetItemCount(); ++row) {
      list_.AddSelectedItem(list_.GetItemIDFromRow(row));
    }
    Stage::Paint();
  }

 private:
  // Has to stay above list_, whose initializer calls Show on it; members are built in the order of
  // their declaration.
  Stage stage_;
  ListPanel& list_ = stage_.Show<ListPanel>();
};

// Rows as tall as ours, which are as tall as their font's lines and a gap.
class UniformRows : public QStyledItemDelegate {
 public:
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Keeps the width that Qt works out and replaces only the height.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }
};

// What a Qt program that shows many rows would use instead of QTreeWidget.
class RowModel : public QAbstractTableModel {
 public:
  void Fill(const Rows& rows) {
    // Qt wants the last row inclusive: 10,000 rows into an empty model are announced as 0 to
    // 9,999. An empty set of rows would put the last before the first, which Qt does not accept,
    // so rows must not be empty.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size()) - 1);
    rows_.reserve(rows_.size() + rows.size());
    for (const auto& row : rows) {
      auto& cells = rows_.emplace_back();
      for (int column = 0; column < kColumnCount; ++column)
        cells[column] = QString::fromStdString(row[column]);
    }
    endInsertRows();
  }

  // QAbstractTableModel:
  int rowCount(const QModelIndex& parent) const override {
    // A valid parent is a cell, and cells have no children. Without this a tree view would find
    // the whole table again beneath each row.
    return parent.isValid() ? 0 : int(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : kColumnCount;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Other roles, such as font, colour and alignment, get an empty value, which leaves the view
    // to its defaults.
    if (role != Qt::DisplayRole) return {};
    return rows_[index.row()][index.column()];
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString(kColumns[section]);
  }
  void sort(int column, Qt::SortOrder) override {
    // The two signals have to enclose the reordering, so that the view drops what it knew of the
    // old order and lays itself out again. The hint says that only rows move.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::ranges::stable_sort(
        rows_, [column](const auto& a, const auto& b) { return a[column] < b[column]; });
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
  }

 private:
  std::vector<std::array<QString, kColumnCount>> rows_;
};

// QTreeWidget keeps a model of its own and does not let another be set, so the choice is made by
// "if constexpr": the branch that does not fit the view is never compiled for it.
template <typename View>
class PeerTable {
 public:
  PeerTable() {
    view_.setItemDelegate(&rows_);
    // Lets the view take one row's height for all instead of measuring each, so Qt is compared at
    // its quick setting.
    view_.setUniformRowHeights(true);
    view_.setRootIsDecorated(false);
    if constexpr (std::is_same_v<View, QTreeWidget>) {
      view_.setHeaderLabels({kColumns.begin(), kColumns.end()});
    } else {
      view_.setModel(&model_);
    }
    for (int column = 0; column < kColumnCount; ++column) {
      view_.setColumnWidth(column, kColumnWidth);
    }
    ShowPeer(view_);
  }

  void Fill(const Rows& rows) {
    if constexpr (std::is_same_v<View, QTreeWidget>) {
      QList<QTreeWidgetItem*> items;
      for (const auto& row : rows) {
        QStringList cells;
        for (const std::string& cell : row)
          cells += QString::fromStdString(cell);
        items += new QTreeWidgetItem(cells);
      }
      // The items go in with one call rather than one by one, and the widget owns them from then
      // on.
      view_.addTopLevelItems(items);
    } else {
      model_.Fill(rows);
    }
  }

  void SortAndPaint(int column) {
    view_.sortByColumn(column, Qt::AscendingOrder);
    // Qt may put a layout off until later; this makes it happen now, inside the timing.
    view_.doItemsLayout();
    PaintPeer();
  }

  void ScrollAndPaint() {
    view_.verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepAdd);
    PaintPeer();
  }

 private:
  // The view owns neither its delegate nor its model. Both are declared before it, so they are
  // destroyed after it.
  UniformRows rows_;
  RowModel model_;
  View view_;
};

template <typename Table>
struct FilledTable : Table {
  explicit FilledTable(int count) {
    // The base depends on the template parameter, so its methods are found only through "this".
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

// The table arrives sorted by column 0 and the clock covers a sort by column 1, so the rows really
// have to be reordered.
template <typename Table>
double SortAgain(int count) {
  FilledTable<Table> table(count);
  return Time([&] { table.SortAndPaint(1); });
}

template <typename Table>
double Scroll(int count) {
  FilledTable<Table> table(count);
  return Time([&] {
    // The number of pages grows with the rows: 100 for 10,000 rows and 1,000 for 100,000. Fewer
    // than a hundred rows would scroll nothing.
    for (int page = 0; page < count / kRowsPerPage; ++page)
      table.ScrollAndPaint();
  });
}

double SelectAll(int count) {
  FilledTable<OurTable> table(count);
  return Time([&] { table.SelectAllAndPaint(); });
}

using Widget = PeerTable<QTreeWidget>;
using View = PeerTable<QTreeView>;

// The limits are our time divided by the peer's: 0.5 lets the fill take at most half of what Qt
// takes, and 0.2 lets scrolling take a fifth.
const AgainstPeers kPeerRatios[] = {
    {"ListFill",
     0.5,
     FillSortAndPaint<OurTable>,
     {{"QTreeWidget", FillSortAndPaint<Widget>}, {"QTreeView", FillSortAndPaint<View>}}},
    {"ListSort",
     0.25,
     SortAgain<OurTable>,
     {{"QTreeWidget", SortAgain<Widget>}, {"QTreeView", SortAgain<View>}}},
    {"ListScroll",
     0.2,
     Scroll<OurTable>,
     {{"QTreeWidget", Scroll<Widget>}, {"QTreeView", Scroll<View>}}},
};

const Ratio kGrowth = Ratio::OfGrowth("ListSelectAll", SelectAll);

}  // namespace
}  // namespace bench
