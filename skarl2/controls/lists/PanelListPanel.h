#pragma once

#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/data/LinkedList.h"

namespace skarl2 {

class EditablePanel;
class ScrollBar;

// A scrolling list of the caller's panels: in each row a label and, beside it, a control whose
// height is the row's.
class PanelListPanel : public Panel {
 public:
  PanelListPanel(Panel* parent, std::string_view name);
  ~PanelListPanel() override;

  // Takes both panels as its own. An invalid id or row is ignored, or gives null.
  int AddItem(Panel* label, Panel* panel);
  int GetItemCount() const { return rows_.Count(); }
  Panel* GetItemLabel(int itemId) const;
  Panel* GetItemPanel(int itemId) const;
  Panel* GetPanelAtRow(int row) const;
  void RemoveItem(int itemId);
  void DeleteAllItems();
  // Forgets the rows without deleting their panels.
  void RemoveAll();

  int ComputeVPixelsNeeded() const;
  void MoveScrollBarToTop();
  void SetFirstColumnWidth(int width);
  int GetFirstColumnWidth() const { return firstColumnWidth_; }

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;

 protected:
  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;

 private:
  // The caller may delete either panel before it removes the row.
  struct Row {
    HandleTo<Panel> label;
    HandleTo<Panel> panel;

    int GetTall() const { return panel ? panel->GetTall() : 0; }
  };

  static constexpr int kDefaultFirstColumnWidth = 100;

  void OnSliderMoved();

  LinkedList<Row> rows_;  // By item id.
  // Children of the list; the second is the parent of the rows' panels.
  ScrollBar* scrollBar_;
  EditablePanel* embedded_;
  int firstColumnWidth_ = kDefaultFirstColumnWidth;
};

}  // namespace skarl2
