#pragma once

#include <memory>
#include <vector>

#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/lists/SectionedListPanel.h"

namespace skarl2 {

// One item of a SectionedListPanel: a row of images, one for each column of its section.
class CItemButton : public Label {
 public:
  struct CellSpan {
    int x = 0;
    int wide = 0;
  };

  static constexpr int kNoRow = -1;

  CItemButton(Panel& parent, SectionedListPanel& list);

  int GetItemId() const { return itemId_; }
  void SetItemId(int itemId) { itemId_ = itemId; }
  // Its place in the list's order, as last rebuilt.
  int GetRow() const { return row_; }
  void SetRow(int row) { row_ = row; }
  int GetSectionId() const { return sectionId_; }
  KeyValues* GetData() const { return data_.get(); }
  void SetData(int sectionId, KeyValuesPtr data);
  void SetSelected(bool selected);
  // Draws the texts in the button's own foreground colour in place of the scheme's.
  void SetOverrideColors(bool overrideColors) { overrideColors_ = overrideColors; }

  CellSpan GetCellSpan(int column);
  // Both take effect at the next layout.
  void Refresh();
  void ClearCells();
  // Makes the button fit for another item.
  void Retire();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnSetFocus() override { Refresh(); }

 private:
  // Fills a cell from the data and answers its width.
  int UpdateCell(int index, const SectionedListColumn& column);
  void PlaceCell(int index, int flags, int x, int width, int contentWidth);
  Color GetTextColor(int flags) const;
  void PostItemSignal(KeyValuesPtr message);

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void PaintBackground() override;
  void OnKillFocus() override { Refresh(); }
  void OnMousePressed(MouseCode code) override;
  void OnMouseDoublePressed(MouseCode code) override;

  SectionedListPanel& list_;
  int itemId_ = SectionedListPanel::kNoItem;
  int row_ = kNoRow;
  int sectionId_ = SectionedListPanel::kNoSection;
  KeyValuesPtr data_;
  std::vector<std::unique_ptr<TextImage>> texts_;  // By column; null for an image column.
  Color textColor_;
  Color brightTextColor_;
  Color selectedTextColor_;
  Color selectionColor_;
  Color unfocusedSelectionColor_;
  bool selected_ = false;
  bool overrideColors_ = false;
};

}  // namespace skarl2
