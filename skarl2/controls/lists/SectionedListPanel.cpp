#include "skarl2/controls/lists/SectionedListPanel.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/lists/ItemButton.h"
#include "skarl2/controls/lists/ListSupport.h"
#include "skarl2/controls/lists/SectionHeader.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kMargin = 5;
constexpr int kSectionGap = 8;
constexpr int kDefaultHeaderHeight = 20;
constexpr int kHeaderPadding = 7;
constexpr int kScrollBarWidth = 18;
constexpr int kBorderAllowance = 2;
constexpr int kWheelStep = 60;
constexpr std::size_t kMaxColumnName = 31;
constexpr std::size_t kMaxColumnText = 63;
constexpr int kNoRow = CItemButton::kNoRow;
constexpr int kUp = -1;
constexpr int kDown = 1;

}  // namespace

SectionedListPanel::SectionedListPanel(Panel* parent, std::string_view name)
    : Panel(parent, name),
      scrollBar_(new ScrollBar(this, "SectionedScrollBar", /*vertical=*/true)) {
  parking_.SetAutoDelete(false);
  scrollBar_->SetVisible(false);
  scrollBar_->AddActionSignalTarget(this);
}

const ClassMessageMap& SectionedListPanel::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("SectionedListPanel", Panel::GetMessageMap(),
                       {{"ScrollBarSliderMoved", &SectionedListPanel::OnSliderMoved}});
  return map;
}

void SectionedListPanel::AddSection(int sectionId, std::string_view name,
                                    SectionSortFunc sortFunc) {
  sections_.push_back({sectionId, new CSectionHeader(*this, name, sectionId), std::move(sortFunc)});
  InvalidateOrder();
}

void SectionedListPanel::AddSection(int sectionId, std::u16string_view name,
                                    SectionSortFunc sortFunc) {
  AddSection(sectionId, "SectionHeader", std::move(sortFunc));
  sections_.back().header->SetText(name);
}

void SectionedListPanel::RemoveAllSections() {
  for (const SectionedListSection& section : std::exchange(sections_, {})) {
    section.header->SetVisible(false);
    section.header->MarkForDeletion();
  }
  InvalidateOrder();
  ReSortList();
}

void SectionedListPanel::SetSectionFgColor(int sectionIndex, Color color) {
  if (sectionIndex < 0 || sectionIndex >= std::ssize(sections_)) return;
  sections_[sectionIndex].header->SetColor(color);
}

void SectionedListPanel::SetSectionAlwaysVisible(int sectionIndex, bool alwaysVisible) {
  if (sectionIndex < 0 || sectionIndex >= std::ssize(sections_)) return;
  sections_[sectionIndex].alwaysVisible = alwaysVisible;
  InvalidateLayout();
}

SectionedListPanel::SectionedListSection* SectionedListPanel::FindSection(int sectionId) {
  const auto found = std::ranges::find(sections_, sectionId, &SectionedListSection::id);
  return found == sections_.end() ? nullptr : &*found;
}

bool SectionedListPanel::AddColumnToSection(int sectionId, std::string_view name,
                                            std::string_view textOrToken, int flags, int width) {
  const auto localized = textOrToken.empty() ? std::nullopt : GetLocalize()->FindToken(textOrToken);
  const std::u16string text = localized ? std::u16string(*localized) : text::ToWide(textOrToken);
  return AddColumnToSection(sectionId, name, text, flags, width);
}

bool SectionedListPanel::AddColumnToSection(int sectionId, std::string_view name,
                                            std::u16string_view text, int flags, int width) {
  SectionedListSection* section = FindSection(sectionId);
  if (!section) return false;
  section->columns.push_back({std::string(text::Truncate(name, kMaxColumnName)),
                              std::u16string(text.substr(0, kMaxColumnText)), flags, width});
  section->header->InvalidateLayout();
  for (CItemButton* button : items_) {
    if (button->GetSectionId() == sectionId) button->ClearCells();
  }
  return true;
}

bool SectionedListPanel::ModifyColumn(int sectionId, std::string_view name,
                                      std::u16string_view text) {
  SectionedListSection* section = FindSection(sectionId);
  if (!section) return false;
  for (SectionedListColumn& column : section->columns) {
    if (!text::EqualsNoCase(column.name, name)) continue;
    column.text = text.substr(0, kMaxColumnText);
    section->header->InvalidateLayout();
    return true;
  }
  return false;
}

std::span<const SectionedListColumn> SectionedListPanel::GetColumnsBySection(int sectionId) const {
  const auto found = std::ranges::find(sections_, sectionId, &SectionedListSection::id);
  if (found == sections_.end()) return {};
  return found->columns;
}

SectionedListColumn SectionedListPanel::GetColumn(int sectionId, int column) const {
  const auto columns = GetColumnsBySection(sectionId);
  return column >= 0 && column < std::ssize(columns) ? columns[column] : SectionedListColumn();
}

int SectionedListPanel::GetColumnCountBySection(int sectionId) const {
  return static_cast<int>(GetColumnsBySection(sectionId).size());
}

std::string SectionedListPanel::GetColumnNameBySection(int sectionId, int column) const {
  return GetColumn(sectionId, column).name;
}

std::u16string SectionedListPanel::GetColumnTextBySection(int sectionId, int column) const {
  return GetColumn(sectionId, column).text;
}

int SectionedListPanel::GetColumnFlagsBySection(int sectionId, int column) const {
  return GetColumn(sectionId, column).flags;
}

int SectionedListPanel::GetColumnWidthBySection(int sectionId, int column) const {
  return GetColumn(sectionId, column).width;
}

CItemButton* SectionedListPanel::FindItem(int itemId) const {
  return IsItemIDValid(itemId) ? items_[itemId] : nullptr;
}

int SectionedListPanel::CreateItem() {
  CItemButton* button = nullptr;
  if (spareButtons_.Count() > 0) {
    button = spareButtons_[spareButtons_.Head()];
    spareButtons_.Remove(spareButtons_.Head());
  } else {
    button = new CItemButton(parking_, *this);
  }
  button->SetItemId(items_.AddToTail(button));
  return button->GetItemId();
}

int SectionedListPanel::AddItem(int sectionId, const KeyValues& data) {
  const int itemId = CreateItem();
  ModifyItem(itemId, sectionId, data);
  sortedItems_.push_back(items_[itemId]);
  return itemId;
}

bool SectionedListPanel::ModifyItem(int itemId, int sectionId, const KeyValues& data) {
  CItemButton* button = FindItem(itemId);
  if (!button) return false;
  button->SetData(sectionId, data.MakeCopy());
  InvalidateOrder();
  return true;
}

bool SectionedListPanel::RemoveItem(int itemId) {
  CItemButton* button = FindItem(itemId);
  if (!button) return false;
  if (selected_ == button) selected_ = nullptr;
  if (lastFocused_ == button) lastFocused_ = nullptr;
  std::erase(sortedItems_, button);
  items_.Remove(itemId);
  Park(*button);
  button->Retire();
  button->MarkForDeletion();
  InvalidateOrder();
  return true;
}

void SectionedListPanel::DeleteAllItems() {
  for (CItemButton* button : items_) {
    Park(*button);
    button->Retire();
    spareButtons_.AddToTail(button);
  }
  items_.RemoveAll();
  sortedItems_.clear();
  selected_ = nullptr;
  InvalidateOrder();
}

void SectionedListPanel::SetItemFgColor(int itemId, Color color) {
  CItemButton* button = FindItem(itemId);
  if (!button) return;
  button->SetFgColor(color);
  button->SetOverrideColors(true);
  InvalidateItem(itemId);
}

void SectionedListPanel::InvalidateItem(int itemId) {
  if (CItemButton* button = FindItem(itemId)) button->Refresh();
}

KeyValues* SectionedListPanel::GetItemData(int itemId) const {
  return IsItemIDValid(itemId) ? items_[itemId]->GetData() : nullptr;
}

int SectionedListPanel::GetItemSection(int itemId) const {
  return IsItemIDValid(itemId) ? items_[itemId]->GetSectionId() : kNoSection;
}

int SectionedListPanel::GetItemIDFromRow(int row) const {
  return row >= 0 && row < GetItemCount() ? sortedItems_[row]->GetItemId() : kNoItem;
}

std::optional<Rect> SectionedListPanel::GetCellBounds(int itemId, int column) {
  CItemButton* button = FindItem(itemId);
  if (!button) return std::nullopt;
  if (needsRebuild_) ReSortList();
  const std::optional<int> top = GetItemTop(*button);
  if (!top) return std::nullopt;
  const auto [x, wide] = button->GetCellSpan(column);
  return Rect{x, *top - scrollOffset_, wide, lineSpacing_};
}

int SectionedListPanel::GetSelectedItem() const {
  return selected_ ? selected_->GetItemId() : kNoItem;
}

void SectionedListPanel::SetSelectedItem(int itemId) {
  if (CItemButton* button = FindItem(itemId)) SelectItemButton(button);
}

void SectionedListPanel::SelectItemButton(CItemButton* button) {
  if (button == selected_) return;
  if (selected_) selected_->SetSelected(false);
  selected_ = button;
  if (selected_) {
    lastFocused_ = selected_;
    Present(*selected_);
    selected_->RequestFocus();
    selected_->SetSelected(true);
  }
  InvalidateLayout();
  Repaint();
  PostActionSignal(MakeKeyValues("ItemSelected", "itemID", GetSelectedItem()));
}

void SectionedListPanel::ScrollToItem(int itemId) {
  const CItemButton* button = FindItem(itemId);
  if (!button) return;
  if (IsLayoutInvalid() || needsRebuild_) InvalidateLayout(/*layoutNow=*/true);
  const std::optional<int> top = GetItemTop(*button);
  if (!top) return;
  const int lowestTop = GetTall() - std::max(GetSectionHeaderHeight(), lineSpacing_);
  if (!scrollBar_->IsVisible()) {
    scrollBar_->SetValue(0);
  } else if (*top < scrollBar_->GetValue()) {
    scrollBar_->SetValue(*top);
  } else if (*top - scrollBar_->GetValue() > lowestTop) {
    scrollBar_->SetValue(*top - lowestTop);
  }
  Repaint();
}

void SectionedListPanel::EnterEditMode(int itemId, int column, Panel& editPanel) {
  editPanel_ = &editPanel;
  editItem_ = itemId;
  editColumn_ = column;
  editPanel.SetParent(this);
  editPanel.SetVisible(true);
  editPanel.RequestFocus();
  editPanel.MoveToFront();
  InvalidateLayout();
}

void SectionedListPanel::LeaveEditMode() {
  if (!editPanel_) return;
  InvalidateItem(editItem_);
  editPanel_->SetVisible(false);
  editPanel_->SetParent(nullptr);
  editPanel_ = nullptr;
}

void SectionedListPanel::SetImageList(std::shared_ptr<ImageList> images) {
  // The old list's images may go with it.
  for (CItemButton* button : items_) {
    button->ClearCells();
  }
  images_ = std::move(images);
}

Size SectionedListPanel::GetContentSize() {
  if (needsRebuild_) ReSortList();
  return {GetWide(), ComputeContentHeight()};
}

void SectionedListPanel::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);
  const int spacing = settings.GetInt("linespacing");
  lineSpacing_ = spacing > 0 ? std::min<int>(spacing, INT16_MAX) : kDefaultLineSpacing;
  if (IsProportional()) {
    lineSpacing_ = std::max(1, GetSchemeManager()->GetProportionalScaledValue(lineSpacing_));
  }
  InvalidateLayout();
}

void SectionedListPanel::SetProportional(bool proportional) {
  Panel::SetProportional(proportional);
  parking_.SetProportional(proportional);
}

void SectionedListPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBgColor(GetSchemeColorWithDefault("BuddyListBgColor", GetBgColor(), scheme));
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
  parking_.SetScheme(GetScheme());
}

void SectionedListPanel::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  scrollBar_->SetValue(0);
  OnSliderMoved();
}

void SectionedListPanel::OnSliderMoved() {
  InvalidateLayout();
  Repaint();
}

void SectionedListPanel::InvalidateOrder() {
  needsRebuild_ = true;
  InvalidateLayout();
}

void SectionedListPanel::ReSortList() {
  needsRebuild_ = false;
  std::vector<std::vector<CItemButton*>> runs(sections_.size());
  for (CItemButton* button : items_) {
    const SectionedListSection* section = FindSection(button->GetSectionId());
    if (section) runs[section - sections_.data()].push_back(button);
    button->SetRow(kNoRow);
  }
  sortedItems_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (const SectionSortFunc& before = sections_[i].sortFunc) {
      std::ranges::stable_sort(
          runs[i], [&](int a, int b) { return before(*this, a, b); }, &CItemButton::GetItemId);
    }
    sections_[i].itemCount = static_cast<int>(runs[i].size());
    sortedItems_.insert(sortedItems_.end(), runs[i].begin(), runs[i].end());
  }
  for (int row = 0; row < GetItemCount(); ++row) {
    sortedItems_[row]->SetRow(row);
  }
}

int SectionedListPanel::GetSectionHeaderHeight() const {
  const FontHandle font = sections_.empty() ? kNoFont : sections_.front().header->GetFont();
  return font ? GetSurface()->GetFontTall(font) + kHeaderPadding : kDefaultHeaderHeight;
}

int SectionedListPanel::ComputeContentHeight() const {
  const int overhead = GetSectionHeaderHeight() + kSectionGap;
  int height = kMargin;
  for (const SectionedListSection& section : sections_) {
    if (section.Shows()) height += overhead + section.itemCount * lineSpacing_;
  }
  return height;
}

std::optional<int> SectionedListPanel::GetItemTop(const CItemButton& button) const {
  int row = button.GetRow();
  int y = kMargin;
  for (const SectionedListSection& section : sections_) {
    if (row == kNoRow || !section.Shows()) continue;
    y += GetSectionHeaderHeight();
    if (row < section.itemCount) return y + row * lineSpacing_;
    y += section.itemCount * lineSpacing_ + kSectionGap;
    row -= section.itemCount;
  }
  return std::nullopt;
}

void SectionedListPanel::PerformLayout() {
  const auto [wide, contentHeight] = GetContentSize();
  Panel::PerformLayout();
  const int tall = GetTall();
  const bool scrolls = scrollBarEnabled_ && contentHeight > tall;
  const int barWidth = scrolls ? Scaled(kScrollBarWidth) : 0;
  scrollOffset_ = FitScrollRange(*scrollBar_, scrolls ? contentHeight : tall, tall);
  scrollBar_->SetVisible(scrolls);
  if (scrolls) {
    scrollBar_->MoveToFront();
    scrollBar_->SetBounds(wide - barWidth - kBorderAllowance, 0, barWidth, tall - kBorderAllowance);
  }
  LayoutPanels(wide - 2 * kMargin - barWidth);
  Repaint();
}

void SectionedListPanel::LayoutPanels(int width) {
  const std::vector<CItemButton*> previous = std::exchange(presented_, {});
  const int headerHeight = GetSectionHeaderHeight();
  int y = kMargin - scrollOffset_;
  int row = 0;
  for (const SectionedListSection& section : sections_) {
    section.header->SetVisible(section.Shows());
    if (!section.Shows()) continue;
    section.header->SetBounds(kMargin, y, width, headerHeight);
    section.header->MoveToFront();
    LayoutItemsInSight(row, section.itemCount, y + headerHeight, width);
    y += headerHeight + section.itemCount * lineSpacing_ + kSectionGap;
    row += section.itemCount;
  }
  // The selected item holds the key focus, even out of sight.
  if (const std::optional<int> top = selected_ ? GetItemTop(*selected_) : std::nullopt) {
    Present(*selected_);
    selected_->SetBounds(kMargin, *top - scrollOffset_, width, lineSpacing_);
  }
  for (CItemButton* button : previous) {
    if (std::ranges::count(presented_, button) == 0) Park(*button);
  }
  LayoutEditPanel();
}

void SectionedListPanel::LayoutItemsInSight(int firstRow, int rowCount, int y, int width) {
  for (int i = std::max(0, -y / lineSpacing_); i < rowCount; ++i) {
    const int top = y + i * lineSpacing_;
    if (top >= GetTall()) break;
    CItemButton& button = *sortedItems_[firstRow + i];
    Present(button);
    button.SetBounds(kMargin, top, width, lineSpacing_);
    button.MoveToFront();
  }
}

void SectionedListPanel::LayoutEditPanel() {
  if (!editPanel_) return;
  if (const std::optional<Rect> cell = GetCellBounds(editItem_, editColumn_)) {
    editPanel_->SetBounds(cell->x, cell->y, cell->wide, GetSectionHeaderHeight());
  }
  editPanel_->MoveToFront();
}

void SectionedListPanel::Present(CItemButton& button) {
  if (button.GetParent() != this) {
    button.SetParent(this);
    button.InvalidateLayout(/*layoutNow=*/true, /*reloadScheme=*/true);
  }
  button.SetVisible(true);
  if (std::ranges::count(presented_, &button) == 0) presented_.push_back(&button);
}

void SectionedListPanel::Park(CItemButton& button) {
  std::erase(presented_, &button);
  if (&button == lastFocused_) {
    button.SetVisible(false);
    presented_.push_back(&button);
  } else if (button.GetParent() != &parking_) {
    button.SetParent(&parking_);
  }
}

void SectionedListPanel::OnSetFocus() {
  if (selected_) {
    selected_->RequestFocus();
  } else {
    Panel::OnSetFocus();
  }
}

void SectionedListPanel::OnMousePressed(MouseCode) {
  SelectItemButton(nullptr);
}

void SectionedListPanel::OnMouseWheeled(int delta) {
  if (IsInEditMode()) {
    SendToParent(MakeKeyValues("MouseWheeled", "delta", delta));
  } else {
    scrollBar_->SetValue(scrollBar_->GetValue() - kWheelStep * delta);
  }
}

void SectionedListPanel::OnKeyCodeTyped(KeyCode code) {
  if (IsInEditMode()) return SendToParent(MakeKeyValues("KeyCodeTyped", "code", code));
  if (needsRebuild_) ReSortList();
  switch (code) {
    case KeyCode::kDown:
      return MoveSelection(kDown);
    case KeyCode::kUp:
      return MoveSelection(kUp);
    case KeyCode::kPageDown:
      return MoveSelectionByPage(kDown);
    case KeyCode::kPageUp:
      return MoveSelectionByPage(kUp);
    case KeyCode::kLeft:
    case KeyCode::kRight:
      return;
    default:
      return Panel::OnKeyCodeTyped(code);
  }
}

int SectionedListPanel::GetSelectedRow() const {
  return selected_ ? selected_->GetRow() : kNoRow;
}

void SectionedListPanel::MoveSelection(int direction) {
  const int row = GetSelectedRow();
  const bool entersFromBelow = row == kNoRow && direction == kUp;
  const int itemId = GetItemIDFromRow((entersFromBelow ? GetItemCount() : row) + direction);
  SetSelectedItem(itemId);
  ScrollToItem(itemId);
}

void SectionedListPanel::MoveSelectionByPage(int direction) {
  int row = GetSelectedRow();
  if (row == kNoRow) return MoveSelection(direction);
  int rowsLeft = GetTall() / GetSectionHeaderHeight();
  while (rowsLeft > 0 && GetItemIDFromRow(row + direction) != kNoItem) {
    const int sectionLeft = sortedItems_[row]->GetSectionId();
    row += direction;
    const bool passesHeader = sortedItems_[row]->GetSectionId() != sectionLeft;
    rowsLeft -= passesHeader ? 2 : 1;
  }
  SelectItemButton(sortedItems_[row]);
  if (direction == kUp && rowsLeft > 0) {
    scrollBar_->SetValue(0);
  } else {
    ScrollToItem(GetSelectedItem());
  }
}

}  // namespace skarl2
