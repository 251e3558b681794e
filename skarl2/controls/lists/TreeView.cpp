#include "skarl2/controls/lists/TreeView.h"

#include <algorithm>
#include <utility>

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/lists/TreeNode.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kRowPadding = 2;
constexpr int kBarThickness = 18;
constexpr int kBorderAllowance = 2;
constexpr int kBarSpace = kBarThickness + kBorderAllowance;
constexpr int kRightMargin = 10;
constexpr int kHorizontalStep = 10;
constexpr int kWheelRows = 3;

// The scrolled area, which holds the nodes.
class TreeViewSubPanel : public Panel {
 public:
  using Panel::Panel;

 private:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override {
    Panel::ApplySchemeSettings(scheme);
    SetBorder(nullptr);
    SetBgColor(GetParent()->GetBgColor());
  }

  void OnMouseDoublePressed(MouseCode code) override {
    SendToParent(MakeKeyValues(msg::kMouseDoublePressed, key::kCode, code));
  }
};

}  // namespace

TreeView::TreeView(Panel* parent, std::string_view name)
    : Panel(parent, name),
      content_(new TreeViewSubPanel(this)),
      horizontalBar_(new ScrollBar(this, "HorizScrollBar", /*vertical=*/false)),
      verticalBar_(new ScrollBar(this, "VertScrollBar", /*vertical=*/true)) {
  content_->SetPaintBackgroundEnabled(false);
  for (ScrollBar* bar : {horizontalBar_, verticalBar_}) {
    bar->SetVisible(false);
    bar->SetEnabled(false);
    bar->AddActionSignalTarget(this);
  }
  horizontalBar_->SetButtonPressedScrollValue(kHorizontalStep);
  verticalBar_->SetButtonPressedScrollValue(1);
}

const ClassMessageMap& TreeView::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "TreeView", Panel::GetMessageMap(), {{msg::kScrollBarSliderMoved, &TreeView::OnSliderMoved}});
  return map;
}

TreeNode* TreeView::FindNode(int itemIndex) const {
  return IsItemIDValid(itemIndex) ? nodes_[itemIndex] : nullptr;
}

int TreeView::AddItem(const KeyValues& data, int parentIndex) {
  TreeNode* parent = FindNode(parentIndex);
  if (!parent && parentIndex != kNoItem) return kNoItem;
  if (!schemeApplied_ && GetIScheme()) ApplyColorsAndFont(*GetIScheme());
  const int itemIndex = nodes_.AddToTail(nullptr);
  auto* node = nodes_[itemIndex] = new TreeNode(*content_, *this, itemIndex);
  node->SetData(data.MakeCopy());
  if (parent) {
    Adopt(*parent, *node);
  } else {
    root_ = itemIndex;
  }
  InvalidateLayout();
  return itemIndex;
}

void TreeView::Adopt(TreeNode& parent, TreeNode& child) {
  std::vector<TreeNode*>& siblings = parent.children_;
  const auto goesBefore = [&](TreeNode* sibling) {
    return sortFunc_(*child.data_, *sibling->data_);
  };
  siblings.insert(sortFunc_ ? std::ranges::find_if(siblings, goesBefore) : siblings.end(), &child);
  child.parentIndex_ = parent.itemIndex_;
}

bool TreeView::ModifyItem(int itemIndex, const KeyValues& data) {
  TreeNode* node = FindNode(itemIndex);
  if (!node) return false;
  node->SetData(data.MakeCopy());
  InvalidateLayout();
  return true;
}

void TreeView::RemoveItem(int itemIndex, bool promoteChildren) {
  TreeNode* node = FindNode(itemIndex);
  if (!node) return;
  if (TreeNode* parent = FindNode(node->parentIndex_)) {
    std::erase(parent->children_, node);
    if (promoteChildren) {
      for (TreeNode* child : std::exchange(node->children_, {})) {
        Adopt(*parent, *child);
      }
    }
  }
  DeleteSubtree(*node);
  InvalidateLayout();
}

void TreeView::DeleteSubtree(TreeNode& node) {
  for (TreeNode* child : node.children_) {
    DeleteSubtree(*child);
  }
  if (selected_ == node.itemIndex_) selected_ = kNoItem;
  if (root_ == node.itemIndex_) root_ = kNoItem;
  nodes_.Remove(node.itemIndex_);
  node.Discard();
}

void TreeView::RemoveAll() {
  for (TreeNode* node : nodes_) {
    node->Discard();
  }
  nodes_.RemoveAll();
  root_ = selected_ = kNoItem;
  InvalidateLayout();
}

KeyValues* TreeView::GetItemData(int itemIndex) const {
  return IsItemIDValid(itemIndex) ? nodes_[itemIndex]->data_.get() : nullptr;
}

int TreeView::GetItemParent(int itemIndex) const {
  return IsItemIDValid(itemIndex) ? nodes_[itemIndex]->parentIndex_ : kNoItem;
}

void TreeView::SetSelectedItem(int itemIndex) {
  if (!IsItemIDValid(itemIndex)) return;
  selected_ = itemIndex;
  MakeItemVisible(itemIndex);
  nodes_[itemIndex]->RequestFocus();
  PostActionSignal(MakeKeyValues(msg::kTreeViewItemSelected, key::kItemIndex, itemIndex));
}

void TreeView::SelectNeighbor(int itemIndex, int direction) {
  const std::vector<Row> rows = GetRows();
  const int from = GetRowOf(itemIndex);
  const int row = from + direction;
  if (from < std::ssize(rows) && row >= 0 && row < std::ssize(rows))
    SetSelectedItem(rows[row].node->itemIndex_);
}

void TreeView::ExpandItem(int itemIndex, bool expand) {
  if (!IsItemIDValid(itemIndex)) return;
  if (expand && nodes_[itemIndex]->children_.empty()) PopulateChildren(itemIndex);
  if (TreeNode* node = FindNode(itemIndex)) node->SetExpanded(expand);
  for (int above = GetItemParent(selected_); !expand && above != kNoItem;
       above = GetItemParent(above)) {
    if (above == itemIndex) SetSelectedItem(itemIndex);
  }
  InvalidateLayout();
}

void TreeView::MakeItemVisible(int itemIndex) {
  if (!IsItemIDValid(itemIndex)) return;
  for (int above = GetItemParent(itemIndex); above != kNoItem; above = GetItemParent(above)) {
    nodes_[above]->SetExpanded(true);
  }
  InvalidateLayout(/*layoutNow=*/true);
  const int row = GetRowOf(itemIndex);
  const int top = verticalBar_->GetValue();
  const int window = verticalBar_->GetRangeWindow();
  if (verticalBar_->IsVisible() && (row < top || row >= top + window)) {
    verticalBar_->SetValue(row < top ? row : row + 1 - window);
    InvalidateLayout(/*layoutNow=*/true);
  }
}

std::vector<TreeView::Row> TreeView::GetRows() const {
  std::vector<Row> rows;
  std::vector<Row> pending;
  if (TreeNode* root = FindNode(root_)) pending.push_back({root, 0});
  while (!pending.empty()) {
    const Row row = rows.emplace_back(pending.back());
    pending.pop_back();
    if (!row.node->expanded_) continue;
    const std::vector<TreeNode*>& children = row.node->children_;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.push_back({*child, row.indent + TreeNode::kIndent});
    }
  }
  return rows;
}

int TreeView::GetRowOf(int itemIndex) const {
  const std::vector<Row> rows = GetRows();
  return static_cast<int>(std::ranges::find(rows, FindNode(itemIndex), &Row::node) - rows.begin());
}

void TreeView::SetFont(FontHandle font) {
  if (!font) return;
  font_ = font;
  rowHeight_ = GetSurface()->GetFontTall(font) + kRowPadding;
  for (TreeNode* node : nodes_) {
    node->SetFont(font);
  }
  InvalidateLayout();
}

void TreeView::SetImageList(std::shared_ptr<ImageList> images) {
  images_ = std::move(images);
  for (TreeNode* node : nodes_) {
    node->UpdateImage();
  }
}

IImage* TreeView::GetImage(int imageIndex) const {
  return FindListImage(images_.get(), imageIndex);
}

void TreeView::SetBgColor(Color color) {
  Panel::SetBgColor(color);
  content_->SetBgColor(color);
}

void TreeView::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
  ApplyColorsAndFont(scheme);
}

void TreeView::ApplyColorsAndFont(IScheme& scheme) {
  schemeApplied_ = true;
  SetBgColor(GetListBgColor(scheme));
  SetFont(scheme.GetFont("Default", IsProportional()));
}

void TreeView::PerformLayout() {
  const std::vector<Row> rows = GetRows();
  int fullWidth = 0;
  for (const Row& row : rows) {
    fullWidth = std::max(fullWidth, row.indent + row.node->GetOwnWidth());
  }
  ShowRows(rows, LayoutScrollBars(static_cast<int>(rows.size()), fullWidth + kRightMargin));
  Repaint();
}

Point TreeView::LayoutScrollBars(int rowCount, int contentWidth) {
  const auto [wide, tall] = GetSize();
  const bool tooTall = tall / rowHeight_ < rowCount;
  const bool horizontal = wide - (tooTall ? kBarSpace : 0) < contentWidth;
  const int page = std::max(0, tall - (horizontal ? kBarThickness : 0)) / rowHeight_;
  const bool vertical = page < rowCount;
  const int viewWidth = wide - (vertical ? kBarThickness : 0);

  verticalBar_->SetVisible(vertical);
  verticalBar_->SetBounds(wide - kBarSpace, 0, kBarThickness,
                          tall - (horizontal ? kBarSpace : kBorderAllowance));
  horizontalBar_->SetVisible(horizontal);
  horizontalBar_->SetBounds(0, tall - kBarSpace, viewWidth - kBorderAllowance, kBarThickness);
  content_->SetSize(wide - (vertical ? kBarSpace : 0), tall - (horizontal ? kBarSpace : 0));
  return {FitScrollRange(*horizontalBar_, horizontal ? contentWidth : viewWidth, viewWidth),
          FitScrollRange(*verticalBar_, rowCount, page)};
}

// Only the nodes in sight are visible panels, and the selected one, which holds the key focus.
void TreeView::ShowRows(std::span<const Row> rows, Point scroll) {
  const int contentHeight = content_->GetTall();
  std::vector<TreeNode*> shown;
  int y = -scroll.y * rowHeight_;
  for (const Row& row : rows) {
    if ((y >= 0 && y < contentHeight) || row.node->itemIndex_ == selected_) {
      row.node->SetPos(row.indent - scroll.x, y);
      row.node->SetVisible(true);
      row.node->MoveToFront();
      shown.push_back(row.node);
    }
    y += rowHeight_;
  }
  for (const HandleTo<TreeNode>& node : shownNodes_) {
    if (node && std::ranges::count(shown, node.Get()) == 0) node->SetVisible(false);
  }
  shownNodes_.assign(shown.begin(), shown.end());
}

void TreeView::OnSetFocus() {
  if (TreeNode* node = FindNode(selected_)) node->RequestFocus();
  Panel::OnSetFocus();
}

// The selected node answers the arrow keys; until there is one, they select the root.
void TreeView::OnKeyCodeTyped(KeyCode code) {
  if (code != KeyCode::kUp && code != KeyCode::kDown) return Panel::OnKeyCodeTyped(code);
  SetSelectedItem(root_);
}

void TreeView::OnMouseWheeled(int delta) {
  verticalBar_->SetValue(verticalBar_->GetValue() - delta * kWheelRows);
}

void TreeView::OnSliderMoved() {
  InvalidateLayout();
  Repaint();
}

}  // namespace skarl2
