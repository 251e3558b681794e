#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/data/LinkedList.h"

namespace skarl2 {

class ImageList;
class ScrollBar;
class TreeNode;

// A tree of items, one of which may be selected. It posts "TreeViewItemSelected" with "itemIndex".
//
// An item's data gives its "Text", its "Image" and "SelectedImage" as indexes into the image list,
// and "Expand", which shows the expand sign before the item has children.
class TreeView : public Panel {
 public:
  // True when the new item goes before its sibling.
  using SortFunc = std::function<bool(const KeyValues& added, const KeyValues& sibling)>;

  static constexpr int kNoItem = -1;

  TreeView(Panel* parent, std::string_view name);

  // Items keep a copy of their data; the one added under kNoItem is the root. An invalid index is
  // ignored, or gives false, null or kNoItem.
  int AddItem(const KeyValues& data, int parentIndex);
  bool ModifyItem(int itemIndex, const KeyValues& data);
  // The item's children either go with it or become its parent's.
  void RemoveItem(int itemIndex, bool promoteChildren);
  void RemoveAll();
  int GetItemCount() const { return nodes_.Count(); }
  // Every valid index is below this.
  int GetHighestItemID() const { return nodes_.HandedOut(); }
  bool IsItemIDValid(int itemIndex) const { return nodes_.IsValidIndex(itemIndex); }
  KeyValues* GetItemData(int itemIndex) const;
  int GetItemParent(int itemIndex) const;
  void SetSortFunc(SortFunc sortFunc) { sortFunc_ = std::move(sortFunc); }

  void SetSelectedItem(int itemIndex);
  int GetSelectedItem() const { return selected_; }
  KeyValues* GetSelectedItemData() const { return GetItemData(selected_); }
  void ExpandItem(int itemIndex, bool expand);
  // Opens the item's ancestors and scrolls to it.
  void MakeItemVisible(int itemIndex);

  void SetFont(FontHandle font);
  FontHandle GetFont() const { return font_; }
  void SetImageList(std::shared_ptr<ImageList> images);
  IImage* GetImage(int imageIndex) const;

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void SetBgColor(Color color) override;
  void OnSetFocus() override;

 protected:
  // Called before an item without children opens, so that a subclass can add them on demand.
  virtual void PopulateChildren(int /*itemIndex*/) {}

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnMouseWheeled(int delta) override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  friend class TreeNode;

  // An item none of whose ancestors is closed.
  struct Row {
    TreeNode* node;
    int indent;
  };

  static constexpr int kDefaultRowHeight = 20;

  TreeNode* FindNode(int itemIndex) const;
  void Adopt(TreeNode& parent, TreeNode& child);
  void DeleteSubtree(TreeNode& node);
  std::vector<Row> GetRows() const;
  int GetRowOf(int itemIndex) const;
  void SelectNeighbor(int itemIndex, int direction);
  void ApplyColorsAndFont(IScheme& scheme);
  // Answers the horizontal offset and the first row that the bars are scrolled to.
  Point LayoutScrollBars(int rowCount, int contentWidth);
  void ShowRows(std::span<const Row> rows, Point scroll);
  void OnSliderMoved();

  LinkedList<TreeNode*> nodes_;  // By item index; children of `content_`.
  std::vector<HandleTo<TreeNode>> shownNodes_;
  int root_ = kNoItem;
  int selected_ = kNoItem;
  SortFunc sortFunc_;
  std::shared_ptr<ImageList> images_;
  FontHandle font_ = kNoFont;
  int rowHeight_ = kDefaultRowHeight;
  bool schemeApplied_ = false;
  // Children of the tree.
  Panel* content_;
  ScrollBar* horizontalBar_;
  ScrollBar* verticalBar_;
};

}  // namespace skarl2
