/*
 * Stacks rows of caller-made panels inside one tall embedded panel and scrolls by moving that
 * panel up behind the list's edges. AddItem makes the embedded panel their parent and returns an
 * id that the other item methods take. Changes to rows, column width or slider only ask for a new
 * layout; PerformLayout then measures the content, fits the scroll bar to it and places every row.
 * Rows hold handles, so a panel that the caller has deleted reads as null.
 */
#include "skarl2/controls/lists/PanelListPanel.h"

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr Rect kInitialBounds = {0, 0, 100, 100};
constexpr int kScrollBarWidth = 18;
constexpr int kScrollStep = 24;
constexpr int kSpacing = 5;
constexpr int kLabelIndent = 8;
constexpr int kBorderAllowance = 2;

}  // namespace

PanelListPanel::PanelListPanel(Panel* parent, std::string_view name)
    : Panel(parent, name),
      scrollBar_(new ScrollBar(this, "PanelListPanelVScroll", /*vertical=*/true)),
      embedded_(new EditablePanel(this, "PanelListEmbedded")) {
  SetBounds(kInitialBounds);
  scrollBar_->SetVisible(false);
  scrollBar_->AddActionSignalTarget(this);
  embedded_->SetPaintBackgroundEnabled(false);
  embedded_->SetPaintBorderEnabled(false);
}

PanelListPanel::~PanelListPanel() {
  // Reaches the panels still held by rows. Those dropped by RemoveAll are not in rows_ any more,
  // though they remain children of embedded_ until someone moves or deletes them.
  DeleteAllItems();
}

const ClassMessageMap& PanelListPanel::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("PanelListPanel", Panel::GetMessageMap(),
                       {{msg::kScrollBarSliderMoved, &PanelListPanel::OnSliderMoved}});
  return map;
}

int PanelListPanel::AddItem(Panel* label, Panel* panel) {
  if (label) label->SetParent(embedded_);
  if (panel) panel->SetParent(embedded_);
  InvalidateLayout();
  // The id is the row's index in the linked list, not its position: removing an earlier row
  // changes what GetPanelAtRow finds at a position, but not the ids of the rows that stay.
  return rows_.AddToTail({label, panel});
}

Panel* PanelListPanel::GetItemLabel(int itemId) const {
  return rows_.IsValidIndex(itemId) ? rows_[itemId].label.Get() : nullptr;
}

Panel* PanelListPanel::GetItemPanel(int itemId) const {
  return rows_.IsValidIndex(itemId) ? rows_[itemId].panel.Get() : nullptr;
}

Panel* PanelListPanel::GetPanelAtRow(int row) const {
  int index = 0;
  for (const Row& candidate : rows_) {
    if (index++ == row) return candidate.panel.Get();
  }
  return nullptr;
}

void PanelListPanel::RemoveItem(int itemId) {
  // Both panels are looked up before the row goes, as the id no longer leads to them afterwards.
  if (Panel* panel = GetItemPanel(itemId)) panel->MarkForDeletion();
  if (Panel* label = GetItemLabel(itemId)) label->MarkForDeletion();
  rows_.Remove(itemId);
  InvalidateLayout();
}

void PanelListPanel::DeleteAllItems() {
  for (const Row& row : rows_) {
    // A handle whose panel is already gone gives null, and deleting null does nothing.
    delete row.panel.Get();
    delete row.label.Get();
  }
  rows_.RemoveAll();
  InvalidateLayout();
}

void PanelListPanel::RemoveAll() {
  rows_.RemoveAll();
  MoveScrollBarToTop();
  InvalidateLayout();
}

int PanelListPanel::ComputeVPixelsNeeded() const {
  const int spacing = Scaled(kSpacing);
  // One gap above the first row and one below each: rows of 20 and 30 with a gap of 5 need 5 + 25
  // + 35 = 65. A row without a panel still adds its gap, and an empty list needs one gap.
  int height = spacing;
  for (const Row& row : rows_) {
    height += row.GetTall() + spacing;
  }
  return height;
}

void PanelListPanel::MoveScrollBarToTop() {
  scrollBar_->SetValue(0);
}

void PanelListPanel::SetFirstColumnWidth(int width) {
  firstColumnWidth_ = width;
  InvalidateLayout();
}

void PanelListPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
  SetBgColor(GetSchemeColorWithDefault("LabelBgColor",
                                       GetSchemeColor("WindowDisabledBgColor", scheme), scheme));
}

void PanelListPanel::PerformLayout() {
  const auto [wide, tall] = GetSize();
  const int contentHeight = ComputeVPixelsNeeded();
  const int barWidth = Scaled(kScrollBarWidth);
  const int step = Scaled(kScrollStep);
  // The step serves as window and is added to the extent, so it cancels out of the greatest
  // offset: content of 300 in a list 100 tall, with a step of 24, gives extent 224 and offsets 0
  // to 200.
  const int offset = FitScrollRange(*scrollBar_, step + contentHeight - tall, step);
  scrollBar_->SetVisible(true);
  scrollBar_->SetEnabled(false);
  scrollBar_->SetButtonPressedScrollValue(step);
  scrollBar_->SetBounds(wide - barWidth, 1, barWidth, tall - kBorderAllowance);
  embedded_->SetBounds(1, -offset, wide - barWidth - kBorderAllowance, contentHeight);

  const int spacing = Scaled(kSpacing);
  // With the default column width and a gap of 5, controls start at 8 + 100 + 5 = 113.
  const int panelX = kLabelIndent + firstColumnWidth_ + spacing;
  int y = spacing;
  for (const Row& row : rows_) {
    const int height = row.GetTall();
    if (row.label) row.label->SetBounds(kLabelIndent, y, firstColumnWidth_, height);
    if (row.panel) row.panel->SetBounds(panelX, y, embedded_->GetWide() - panelX, height);
    y += height + spacing;
  }
}

void PanelListPanel::OnSliderMoved() {
  // The offset is read from the bar in PerformLayout, so the rows move only with a new layout.
  InvalidateLayout();
  Repaint();
}

}  // namespace skarl2
