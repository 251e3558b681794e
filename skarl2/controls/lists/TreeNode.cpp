#include "skarl2/controls/lists/TreeNode.h"

#include <utility>

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/images/ImagePanel.h"
#include "skarl2/controls/text/TextEntry.h"

namespace skarl2 {
namespace {

constexpr int kNodeHeight = 20;
constexpr int kSignX = 3;
constexpr Point kImagePos = {TreeNode::kIndent, 3};

// A part of a node, which leaves the mouse to the node.
template <typename Base>
class TreeNodePart : public Base {
 public:
  using Base::Base;

 private:
  // Panel:
  void OnMousePressed(MouseCode code) override {
    this->SendToParent(MakeKeyValues(msg::kMousePressed, key::kCode, code));
  }

  void OnMouseDoublePressed(MouseCode code) override {
    this->SendToParent(MakeKeyValues(msg::kMouseDoublePressed, key::kCode, code));
  }

  void OnMouseWheeled(int delta) override {
    this->SendToParent(MakeKeyValues(msg::kMouseWheeled, key::kDelta, delta));
  }
};

using TreeNodeImage = TreeNodePart<ImagePanel>;

// The text of a node, which is selected while it has the focus.
class TreeNodeText : public TreeNodePart<TextEntry> {
 public:
  TreeNodeText(TreeNode& node, TreeView& tree) : TreeNodePart(&node, "TreeNode"), tree_(tree) {
    SetEditable(false);
    SetMultiline(false);
  }

 private:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override {
    TextEntry::ApplySchemeSettings(scheme);
    SetBorder(nullptr);
    SetCursor(CursorCode::kArrow);
    SetBgColor(tree_.GetBgColor());
    if (tree_.GetFont()) SetFont(tree_.GetFont());
  }

  void OnSetFocus() override {
    TextEntry::OnSetFocus();
    SelectAllText(/*resetCursor=*/false);
    GetParent()->InvalidateLayout();
  }

  void OnKillFocus() override {
    SelectNoText();
    GetParent()->InvalidateLayout();
  }

  void OnKeyCodeTyped(KeyCode code) override {
    SendToParent(MakeKeyValues(msg::kKeyCodeTyped, key::kCode, code));
  }

  TreeView& tree_;
};

}  // namespace

TreeNode::TreeNode(Panel& content, TreeView& tree, int itemIndex)
    : Panel(&content),
      tree_(tree),
      itemIndex_(itemIndex),
      image_(new TreeNodeImage(this, "TreeImage")),
      text_(new TreeNodeText(*this, tree)) {
  SetVisible(false);
  // Rows may be closer together than a node is tall.
  SetPaintBackgroundEnabled(false);
  SetBgColor(tree.GetBgColor());
  SetFont(tree.GetFont());
  image_->SetPos(kImagePos.x, kImagePos.y);
}

const ClassMessageMap& TreeNode::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap("TreeNode", Panel::GetMessageMap());
  return map;
}

void TreeNode::SetData(KeyValuesPtr data) {
  data_ = std::move(data);
  text_->SetText(data_->PeekWString("Text"));
  expandable_ = data_->GetBool("Expand");
  InvalidateLayout();
}

void TreeNode::SetFont(FontHandle font) {
  if (!font) return;
  text_->SetFont(font);
  sign_.SetFont(font);
  InvalidateLayout();
}

void TreeNode::SetExpanded(bool expanded) {
  if (expanded && children_.empty()) expanded = expandable_ = false;
  expanded_ = expanded;
  sign_.SetText(expanded ? "-" : "+");
  Repaint();
}

int TreeNode::GetOwnWidth() {
  if (IsLayoutInvalid()) InvalidateLayout(/*layoutNow=*/true);
  return GetWide();
}

void TreeNode::Discard() {
  itemIndex_ = parentIndex_ = TreeView::kNoItem;
  children_.clear();
  SetVisible(false);
  MarkForDeletion();
}

void TreeNode::SetBgColor(Color color) {
  Panel::SetBgColor(color);
  text_->SetBgColor(color);
}

void TreeNode::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBorder(nullptr);
  SetBgColor(tree_.GetBgColor());
  SetFont(tree_.GetFont());
  sign_.SetColor(GetSchemeColor("LabelDimText", scheme));
}

void TreeNode::UpdateImage() {
  const bool focused = GetPanelTree()->HasParent(GetInput()->GetFocus(), GetRuntimePanel());
  image_->SetImage(tree_.GetImage(data_->GetInt(focused ? "SelectedImage" : "Image")));
  image_->SetVisible(image_->GetImage() != nullptr);
}

void TreeNode::PerformLayout() {
  UpdateImage();
  const bool hasImage = data_->GetBool("Image") || data_->GetBool("SelectedImage");
  const int textX = hasImage ? 2 * kIndent : kIndent;
  text_->SetPos(textX, 0);
  text_->SetToFullWidth();
  SetSize(textX + text_->GetWide(), kNodeHeight);
  Repaint();
}

void TreeNode::Paint() {
  if (expandable_ || !children_.empty()) {
    sign_.ResizeImageToContent();
    sign_.SetPos(kSignX, (kNodeHeight - sign_.GetSize().tall) / 2);
    sign_.Paint();
  }
}

void TreeNode::OnSetFocus() {
  text_->RequestFocus();
}

void TreeNode::OnMousePressed(MouseCode) {
  if (ScreenToLocal(GetInput()->GetCursorPos()).x < kIndent) {
    tree_.ExpandItem(itemIndex_, !expanded_);
  } else {
    tree_.ExpandItem(itemIndex_, true);
    tree_.SetSelectedItem(itemIndex_);
  }
}

void TreeNode::OnKeyCodeTyped(KeyCode code) {
  switch (code) {
    case KeyCode::kUp:
      return tree_.SelectNeighbor(itemIndex_, -1);
    case KeyCode::kDown:
      return tree_.SelectNeighbor(itemIndex_, 1);
    case KeyCode::kLeft:
      return IsOpen() ? tree_.ExpandItem(itemIndex_, false) : tree_.SetSelectedItem(parentIndex_);
    case KeyCode::kRight:
      if (IsOpen()) return tree_.SelectNeighbor(itemIndex_, 1);
      if (expandable_ || !children_.empty()) tree_.ExpandItem(itemIndex_, true);
      return;
    default:
      return Panel::OnKeyCodeTyped(code);
  }
}

}  // namespace skarl2
