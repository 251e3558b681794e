#include "skarl2/controls/lists/SectionedListPanel.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ItemButton.h"
#include "skarl2/controls/lists/SectionHeader.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr std::size_t kMaxColumnName = 31;
constexpr std::size_t kMaxColumnText = 63;
constexpr int kNoRow = CItemButton::kNoRow;

}  // namespace

SectionedListPanel::SectionedListPanel(Panel* parent, std::string_view name)
    : Panel(parent, name),
      scrollBar_(new ScrollBar(this, "SectionedScrollBar", /*vertical=*/true)) {
  parking_.SetAutoDelete(false);
  scrollBar_->SetVisible(false);
  scrollBar_->AddActionSignalTarget(this);
}

SectionedListPanel::~SectionedListPanel() {
  // The newest first, which the panel tree finds at once among their siblings.
  IPanelTree& tree = *GetPanelTree();
  const RuntimePanel parked = parking_.GetRuntimePanel();
  while (const int count = tree.GetChildCount(parked)) {
    const RuntimePanel button = tree.GetChild(parked, count - 1);
    if (tree.IsAutoDeleteSet(button)) {
      tree.DeleteClientPanel(button);
    } else {
      tree.SetParent(button, kNoPanel);
    }
  }
}

const ClassMessageMap& SectionedListPanel::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("SectionedListPanel", Panel::GetMessageMap(),
                       {{msg::kScrollBarSliderMoved, &SectionedListPanel::OnSliderMoved}});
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
  itemData_.resize(std::max<std::size_t>(itemData_.size(), items_.HandedOut()));
  itemData_[button->GetItemId()] = button->GetData();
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
  itemData_[itemId] = button->GetData();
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
  itemData_[itemId] = nullptr;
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
  itemData_.clear();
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
  return IsItemIDValid(itemId) ? itemData_[itemId] : nullptr;
}

int SectionedListPanel::GetItemSection(int itemId) const {
  return IsItemIDValid(itemId) ? items_[itemId]->GetSectionId() : kNoSection;
}

int SectionedListPanel::GetItemIDFromRow(int row) const {
  return row >= 0 && row < GetItemCount() ? sortedItems_[row]->GetItemId() : kNoItem;
}

void SectionedListPanel::SetImageList(std::shared_ptr<ImageList> images) {
  // The old list's images may go with it.
  for (CItemButton* button : items_) {
    button->ClearCells();
  }
  images_ = std::move(images);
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

void SectionedListPanel::InvalidateOrder() {
  needsRebuild_ = true;
  InvalidateLayout();
}

void SectionedListPanel::ReSortList() {
  needsRebuild_ = false;
  // Ids, so that sorting touches no button.
  std::vector<std::vector<int>> runs(sections_.size());
  for (CItemButton* button : items_) {
    const SectionedListSection* section = FindSection(button->GetSectionId());
    if (section) runs[section - sections_.data()].push_back(button->GetItemId());
    button->SetRow(kNoRow);
  }
  sortedItems_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (const SectionSortFunc& before = sections_[i].sortFunc) {
      std::ranges::stable_sort(runs[i], [&](int a, int b) { return before(*this, a, b); });
    }
    sections_[i].itemCount = static_cast<int>(runs[i].size());
    for (const int itemId : runs[i])
      sortedItems_.push_back(items_[itemId]);
  }
  for (int row = 0; row < GetItemCount(); ++row) {
    sortedItems_[row]->SetRow(row);
  }
}

}  // namespace skarl2
