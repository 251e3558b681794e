#pragma once

#include <vector>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/images/TextImage.h"
#include "skarl2/controls/lists/TreeView.h"

namespace skarl2 {

class ImagePanel;
class TextEntry;

// One item of a TreeView: its expand sign, image and text. It looks selected while its text has the
// key focus.
class TreeNode : public Panel {
 public:
  // Of each level, and also the width of the sign and of the image.
  static constexpr int kIndent = 20;

  TreeNode(Panel& content, TreeView& tree, int itemIndex);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void SetBgColor(Color color) override;
  void OnSetFocus() override;

 private:
  friend class TreeView;

  void SetData(KeyValuesPtr data);
  void SetFont(FontHandle font);
  void UpdateImage();
  // A node without children stays closed, and then loses its sign.
  void SetExpanded(bool expanded);
  bool IsOpen() const { return expanded_ && !children_.empty(); }
  int GetOwnWidth();
  // Leaves the tree, to be deleted at the end of the frame.
  void Discard();

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;
  void OnMousePressed(MouseCode code) override;
  void OnKeyCodeTyped(KeyCode code) override;

  TreeView& tree_;
  int itemIndex_;
  int parentIndex_ = TreeView::kNoItem;
  std::vector<TreeNode*> children_;  // In display order. As panels they are this node's siblings.
  KeyValuesPtr data_;
  ImagePanel* image_;  // A child of this panel.
  TextEntry* text_;    // A child of this panel.
  TextImage sign_{"+"};
  bool expanded_ = false;
  bool expandable_ = false;
};

}  // namespace skarl2
