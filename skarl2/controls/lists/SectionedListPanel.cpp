/*
 * Keeps items as records, groups them under sections and lends pooled buttons to those that are to
 * be shown. Changes to items or sections go through InvalidateOrder, which marks the order stale;
 * ReSortList rebuilds sortedItems_, the section counts and each item's row together. Until then
 * these can disagree with one another. BindButton and ReleaseButton keep the item's button pointer
 * in step with the button's own binding. Colour and selection live in the list, so an item can
 * lose its button and later get another without losing either.
 */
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

}  // namespace

SectionedListPanel::SectionedListPanel(Panel* parent, std::string_view name)
    : Panel(parent, name),
      scrollBar_(new ScrollBar(this, "SectionedScrollBar", /*vertical=*/true)) {
  scrollBar_->SetVisible(false);
  scrollBar_->AddActionSignalTarget(this);
}

// The buttons go with the children, after the items they may still name.
SectionedListPanel::~SectionedListPanel() {
  for (CItemButton* button : buttons_) {
    button->Release();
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
  // The overload above has just appended the section, so it is the last one.
  sections_.back().header->SetText(name);
}

void SectionedListPanel::RemoveAllSections() {
  // The sections are taken out first, so that a lookup made while the headers go finds none of
  // them.
  for (const SectionedListSection& section : std::exchange(sections_, {})) {
    section.header->SetVisible(false);
    section.header->MarkForDeletion();
  }
  InvalidateOrder();
  // Rebuilt at once, so that no rows are left for sections that are gone. The items stay in items_
  // without a row, GetItemCount gives 0, and adding a section with their id brings them back at
  // the next rebuild.
  ReSortList();
}

bool SectionedListPanel::SetSectionSortKey(int sectionId, SectionSortKeyFunc sortKey) {
  SectionedListSection* section = FindSection(sectionId);
  if (!section) return false;
  // ReSortList tries the sort function first, so one left in place would hide the key.
  section->sortFunc = {};
  section->sortKey = std::move(sortKey);
  InvalidateOrder();
  return true;
}

void SectionedListPanel::SetSectionFgColor(int sectionIndex, Color color) {
  if (sectionIndex < 0 || sectionIndex >= std::ssize(sections_)) return;
  sections_[sectionIndex].header->SetColor(color);
}

void SectionedListPanel::SetSectionAlwaysVisible(int sectionIndex, bool alwaysVisible) {
  if (sectionIndex < 0 || sectionIndex >= std::ssize(sections_)) return;
  sections_[sectionIndex].alwaysVisible = alwaysVisible;
  // A layout is enough, because the order of the items does not depend on this flag.
  InvalidateLayout();
}

SectionedListPanel::SectionedListSection* SectionedListPanel::FindSection(int sectionId) {
  // The first match wins. If two sections share an id, the items and columns go to the one added
  // first.
  const auto found = std::ranges::find(sections_, sectionId, &SectionedListSection::id);
  return found == sections_.end() ? nullptr : &*found;
}

bool SectionedListPanel::AddColumnToSection(int sectionId, std::string_view name,
                                            std::string_view textOrToken, int flags, int width) {
  const auto localized = textOrToken.empty() ? std::nullopt : GetLocalize()->FindToken(textOrToken);
  // Text that is not a known token is used as it stands.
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
  // Cells follow the section's columns, so the buttons that show its items drop theirs.
  for (CItemButton* button : buttons_) {
    if (button->IsBound() && button->GetSectionId() == sectionId) button->ClearCells();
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
    // The header rereads the column texts during its layout, so nothing else has to be told.
    section->header->InvalidateLayout();
    return true;
  }
  return false;
}

// The result is a view into the section's own vector. Adding a column may move that vector and
// RemoveAllSections destroys it, so don't keep the view across either.
std::span<const SectionedListColumn> SectionedListPanel::GetColumnsBySection(int sectionId) const {
  const auto found = std::ranges::find(sections_, sectionId, &SectionedListSection::id);
  if (found == sections_.end()) return {};
  return found->columns;
}

SectionedListColumn SectionedListPanel::GetColumn(int sectionId, int column) const {
  const auto columns = GetColumnsBySection(sectionId);
  // For an unknown section or column a default one stands in, which gives the getters below their
  // empty texts and zeros.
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

// The pointer is for immediate use: adding an item may move the records, and removing this one
// ends it.
SectionedListPanel::SectionedListItem* SectionedListPanel::FindItem(int itemId) {
  return IsItemIDValid(itemId) ? &items_[itemId] : nullptr;
}

// The id must be valid, as it is not checked here. An item that has a button keeps it; otherwise
// an unbound one is reused, and the pool grows only when every button is bound.
CItemButton& SectionedListPanel::BindButton(int itemId) {
  SectionedListItem& item = items_[itemId];
  if (item.button) return *item.button;
  const auto spare = std::ranges::find_if(buttons_, [](CItemButton* b) { return !b->IsBound(); });
  if (spare != buttons_.end()) {
    item.button = *spare;
  } else {
    item.button = buttons_.emplace_back(new CItemButton(*this, *this));
    item.button->SetProportional(IsProportional());
  }
  CItemButton& button = *item.button;
  button.Bind(itemId, item.sectionId);
  if (item.overrideColors) button.SetFgColor(item.fgColor);
  button.SetOverrideColors(item.overrideColors);
  // A reused button may carry the state of its previous item, so selection is set from the list's
  // record in both directions.
  button.SetSelected(itemId == selected_);
  // The scheme again, for the colours of the item it showed before.
  button.InvalidateLayout(/*layoutNow=*/true, /*reloadScheme=*/true);
  return button;
}

void SectionedListPanel::ReleaseButton(SectionedListItem& item) {
  if (!item.button) return;
  // The item forgets the button before Release runs, so that code reached from there does not find
  // it through the item.
  std::exchange(item.button, nullptr)->Release();
}

int SectionedListPanel::AddItem(int sectionId, const KeyValues& data) {
  const int itemId = items_.AddToTail({.data = CompactKeyValues(data), .sectionId = sectionId});
  // Counted and reachable by row at once, at the end, while the record's own row stays kNoRow
  // until ReSortList. An item whose section does not exist drops out of the rows then.
  sortedItems_.push_back(itemId);
  InvalidateOrder();
  return itemId;
}

void SectionedListPanel::ReserveItems(int count) {
  items_.Reserve(count);
  sortedItems_.reserve(count);
}

// The data may be the item's own tree, which goes only once it is copied.
bool SectionedListPanel::ModifyItem(int itemId, int sectionId, const KeyValues& data) {
  SectionedListItem* item = FindItem(itemId);
  if (!item) return false;
  item->sectionId = sectionId;
  item->data = CompactKeyValues(data);
  if (item->button) item->button->SetSectionId(sectionId);
  // Needed even when the section stays the same, since the new data may sort differently.
  InvalidateOrder();
  return true;
}

bool SectionedListPanel::RemoveItem(int itemId) {
  SectionedListItem* item = FindItem(itemId);
  if (!item) return false;
  if (selected_ == itemId) selected_ = kNoItem;
  // Must come before items_.Remove, which ends the record holding the only link from item to
  // button.
  ReleaseButton(*item);
  // Taken out at once, so that no row gives a dead id. The rows kept in later records lag until
  // the rebuild: with ids 4, 7 and 9, removing 7 puts 9 at row 1 while its record still says 2.
  std::erase(sortedItems_, itemId);
  items_.Remove(itemId);
  InvalidateOrder();
  return true;
}

// The button that had the key focus keeps it, hidden, so that keys still reach the list.
void SectionedListPanel::DeleteAllItems() {
  for (SectionedListItem& item : items_) {
    ReleaseButton(item);
  }
  items_.RemoveAll();
  sortedItems_.clear();
  selected_ = kNoItem;
  InvalidateOrder();
}

void SectionedListPanel::SetItemFgColor(int itemId, Color color) {
  SectionedListItem* item = FindItem(itemId);
  if (!item) return;
  // Kept in the record as well as in the button, so that BindButton can colour whichever button
  // shows the item later.
  item->fgColor = color;
  item->overrideColors = true;
  if (item->button) {
    item->button->SetFgColor(color);
    item->button->SetOverrideColors(true);
  }
  InvalidateItem(itemId);
}

void SectionedListPanel::InvalidateItem(int itemId) {
  if (SectionedListItem* item = FindItem(itemId); item && item->button) item->button->Refresh();
}

int SectionedListPanel::GetItemIDFromRow(int row) const {
  return row >= 0 && row < GetItemCount() ? sortedItems_[row] : kNoItem;
}

void SectionedListPanel::SetImageList(std::shared_ptr<ImageList> images) {
  // The old list's images may go with it.
  for (CItemButton* button : buttons_) {
    button->ClearCells();
  }
  images_ = std::move(images);
}

void SectionedListPanel::ApplySettings(const KeyValues& settings) {
  Panel::ApplySettings(settings);
  const int spacing = settings.GetInt("linespacing");
  // Zero or a negative value gives the default 20, and anything above 32767 is cut to that, both
  // before scaling.
  lineSpacing_ = spacing > 0 ? std::min<int>(spacing, INT16_MAX) : kDefaultLineSpacing;
  if (IsProportional()) {
    // Scaling may take a small spacing down to 0, so it is held at 1 or more.
    lineSpacing_ = std::max(1, GetSchemeManager()->GetProportionalScaledValue(lineSpacing_));
  }
  InvalidateLayout();
}

void SectionedListPanel::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBgColor(GetSchemeColorWithDefault("BuddyListBgColor", GetBgColor(), scheme));
  SetBorder(scheme.GetBorder("ButtonDepressedBorder"));
}

void SectionedListPanel::InvalidateOrder() {
  // Only marks the order, so adding a thousand items in a row sets a flag each time and one
  // ReSortList can serve them all.
  needsRebuild_ = true;
  InvalidateLayout();
}

void SectionedListPanel::SortByKey(const SectionSortKeyFunc& key, std::vector<int>& itemIds) {
  std::vector<std::pair<std::string, int>> keyed;
  keyed.reserve(itemIds.size());
  for (const int itemId : itemIds)
    keyed.emplace_back(key(items_[itemId].data), itemId);
  // Only the keys are compared, and equal ones keep their order: ids 3, 5, 8 with keys b, a, b
  // become 5, 3, 8. The comparison is by character value, so "Zoe" goes before "adam".
  std::ranges::stable_sort(keyed, std::less(), &std::pair<std::string, int>::first);
  std::ranges::transform(keyed, itemIds.begin(), &std::pair<std::string, int>::second);
}

// Deals the items into one run for each section, sorts each run and joins them in section order.
// With sections 20 and 10, and items 0, 1, 2 in sections 10, 20, 10, the runs are {1} and {0, 2},
// so sortedItems_ becomes 1, 0, 2 and item 0 gets row 1.
void SectionedListPanel::ReSortList() {
  // Cleared first, so that InvalidateOrder called from a sort function still leaves the order
  // marked.
  needsRebuild_ = false;
  std::vector<std::vector<int>> runs(sections_.size());
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    SectionedListItem& item = *it;
    item.row = kNoRow;
    const SectionedListSection* section = FindSection(item.sectionId);
    // The pointer difference is the section's index. An item of an unknown section joins no run
    // and keeps kNoRow.
    if (section) runs[section - sections_.data()].push_back(it.index);
  }
  sortedItems_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (const SectionSortFunc& before = sections_[i].sortFunc) {
      // The function must answer false for equal items, as the standard sort requires. While it
      // runs, rows are reset and sortedItems_ holds only the earlier sections, so it should
      // compare data and not rows.
      std::ranges::stable_sort(runs[i], [&](int a, int b) { return before(*this, a, b); });
    } else if (const SectionSortKeyFunc& key = sections_[i].sortKey) {
      SortByKey(key, runs[i]);
    }
    sections_[i].itemCount = static_cast<int>(runs[i].size());
    sortedItems_.insert(sortedItems_.end(), runs[i].begin(), runs[i].end());
  }
  // Rows count through all the sections, so they are numbered once the runs are joined.
  for (int row = 0; row < GetItemCount(); ++row) {
    items_[sortedItems_[row]].row = row;
  }
}

}  // namespace skarl2
