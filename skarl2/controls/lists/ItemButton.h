#pragma once

#include <memory>
#include <vector>

#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/lists/SectionedListPanel.h"

namespace skarl2 {

// Shows one item of a SectionedListPanel, as a row of images, one for each column of its section.
// The list binds it to whichever item comes into sight; the item's data stays with the list.
class CItemButton : public Label {
 public:
  struct CellSpan {
    int x = 0;
    int wide = 0;
  };

  CItemButton(Panel& parent, SectionedListPanel& list);

  int GetItemId() const { return itemId_; }
  bool IsBound() const { return itemId_ != SectionedListPanel::kNoItem; }
  // Starts showing an item, from nothing of the last one.
  void Bind(int itemId, int sectionId);
  // Makes the button fit for another item, hidden.
  void Release();
  int GetSectionId() const { return sectionId_; }
  // The cells are made again for the section's columns.
  void SetSectionId(int sectionId);
  void SetSelected(bool selected);
  // Draws the texts in the button's own foreground colour in place of the scheme's.
  void SetOverrideColors(bool overrideColors) { overrideColors_ = overrideColors; }

  CellSpan GetCellSpan(int column);
  // Both take effect at the next layout.
  void Refresh();
  void ClearCells();

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void OnSetFocus() override { Refresh(); }

 private:
  // Fills a cell from the data and answers its width.
  int UpdateCell(int index, const SectionedListColumn& column, const CompactKeyValues& data);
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
  int sectionId_ = SectionedListPanel::kNoSection;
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
