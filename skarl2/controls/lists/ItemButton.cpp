/*
 * Shows one list item as a row of cells and reports clicks on it. Bind stores the item and section
 * ids and empties the cells; the next PerformLayout then reads the record and the columns from the
 * list, fills each cell and places it. Clicks are posted through the list's action signals, and
 * the selection is changed through the list too. Release undoes the binding, so that the button
 * can serve another item.
 */
#include "skarl2/controls/lists/ItemButton.h"

#include <utility>

#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/lists/ListSupport.h"

namespace skarl2 {
namespace {

using enum SectionedListPanel::ColumnFlags;

constexpr int kFirstTextIndent = 6;
constexpr int kCellGap = 2;

}  // namespace

CItemButton::CItemButton(Panel& parent, SectionedListPanel& list)
    : Label(&parent, "", "< item >"), list_(list) {
  SetPaintBackgroundEnabled(false);
  ClearCells();
}

const ClassMessageMap& CItemButton::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap("CItemButton", Label::GetMessageMap());
  return map;
}

void CItemButton::Bind(int itemId, int sectionId) {
  itemId_ = itemId;
  sectionId_ = sectionId;
  ClearCells();
}

void CItemButton::Release() {
  SetVisible(false);
  // This also turns the background painting off again, so the next item does not start out
  // highlighted.
  SetSelected(false);
  SetOverrideColors(false);
  ClearCells();
  itemId_ = SectionedListPanel::kNoItem;
  sectionId_ = SectionedListPanel::kNoSection;
}

void CItemButton::SetSectionId(int sectionId) {
  // Cells are made to suit the columns of one section, text or image, so they cannot be kept for
  // another section.
  if (sectionId != sectionId_) ClearCells();
  sectionId_ = sectionId;
  Refresh();
}

void CItemButton::SetSelected(bool selected) {
  selected_ = selected;
  SetPaintBackgroundEnabled(selected);
  Refresh();
}

void CItemButton::Refresh() {
  InvalidateLayout();
  Repaint();
}

void CItemButton::ClearCells() {
  ClearImages();
  texts_.clear();
  InvalidateLayout();
}

CItemButton::CellSpan CItemButton::GetCellSpan(int column) {
  // The layout runs at once, because the cells of a button just bound or cleared do not exist
  // before it and an automatic width is known only from its image.
  InvalidateLayout(/*layoutNow=*/true, /*reloadScheme=*/true);
  const auto columns = list_.GetColumnsBySection(sectionId_);
  CellSpan cell;
  for (int i = 0; i < std::ssize(columns) && i < GetImageCount(); ++i) {
    IImage* image = GetImageAtIndex(i);
    if (!image) continue;
    // A negative column width means as wide as the content. With widths of 50, -1 and 80 and a
    // second image 30 wide, column 2 starts at x = 80 and is 80 wide.
    const int width = columns[i].width < 0 ? image->GetSize().wide : columns[i].width;
    if (i == column) {
      cell.wide = width;
      break;
    }
    cell.x += width;
  }
  return cell;
}

void CItemButton::ApplySchemeSettings(IScheme& scheme) {
  // Read before the base class applies the scheme, which may replace the foreground colour.
  const Color ownColor = GetFgColor();
  Label::ApplySchemeSettings(scheme);
  if (overrideColors_) SetFgColor(ownColor);
  SetBorder(scheme.GetBorder("SectionRowBorder"));
  brightTextColor_ = GetSchemeColor("BuddyButton/ArmedFgColor1", scheme);
  selectedTextColor_ = GetSchemeColor("BuddyButton/ArmedFgColor2", scheme);
  selectionColor_ = GetSchemeColor("BuddyButton/ArmedBgColor", scheme);
  textColor_ = GetSchemeColor("BuddyButton/FgColor2", scheme);
  unfocusedSelectionColor_ = GetSchemeColor("SelectionBG2", scheme);
  InvalidateLayout();
}

void CItemButton::PerformLayout() {
  const auto columns = list_.GetColumnsBySection(sectionId_);
  const CompactKeyValues* data = list_.GetItemRecord(itemId_);
  // An item without a record, or a section without columns, shows a placeholder text in place of
  // cells.
  if (!data || columns.empty()) {
    constexpr std::u16string_view kUnset = u"< unset >";
    if (GetWideText() != kUnset) SetText(kUnset);
    SetTextImageIndex(0);
  }
  int x = 0;
  for (int i = 0; data && i < std::ssize(columns); ++i) {
    const int contentWidth = UpdateCell(i, columns[i], *data);
    const int width = columns[i].width < 0 ? contentWidth : columns[i].width;
    PlaceCell(i, columns[i].flags, x, width, contentWidth);
    x += width;
  }
  Label::PerformLayout();
}

int CItemButton::UpdateCell(int index, const SectionedListColumn& column,
                            const CompactKeyValues& data) {
  // A cell is made when its index equals the number of cells so far, so the first layout after
  // ClearCells must go through the columns in order from 0. Later layouts reuse the cells.
  if (index == std::ssize(texts_)) {
    texts_.push_back(column.flags & kColumnImage ? nullptr : std::make_unique<TextImage>());
    SetImageAtIndex(index, nullptr, 0);
  }
  IImage* image = texts_[index].get();
  if (TextImage* text = texts_[index].get()) {
    const std::string value = data.PeekString(column.name);
    text->SetFont(GetFont());
    text->SetText(AsCellText(Localize(value)));
    text->ResizeImageToContent();
    text->SetColor(GetTextColor(column.flags));
  } else {
    // An image column holds a number in the data, which is looked up in the list's image list.
    image = FindListImage(list_.GetImageList(), data.GetInt(column.name));
  }
  if (!image) return 0;
  SetImageAtIndex(index, image, 0);
  return image->GetContentSize().wide;
}

// Each width limit includes the cell's x, so a long text may run on into the next column.
void CItemButton::PlaceCell(int index, int flags, int x, int width, int contentWidth) {
  // A cell at x = 100 with a width of 80 has its limit at 178. Aligned right with content 30 wide,
  // it starts at 150.
  const int limit = x + width - kCellGap;
  // Tested first, so a text in the first column is indented and its shifted and right flags have
  // no effect.
  if (index == 0 && !(flags & kColumnImage)) {
    SetImageBounds(index, x + kFirstTextIndent, limit - kFirstTextIndent);
  } else if (flags & kColumnShifted) {
    SetImageBounds(index, x + contentWidth / 2, limit - contentWidth / 2);
  } else if (flags & kColumnRight) {
    SetImageBounds(index, x + width - contentWidth, limit);
  } else {
    SetImageBounds(index, x, limit);
  }
}

Color CItemButton::GetTextColor(int flags) const {
  // The order decides: a selected row with the focus takes the selection's text colour even when
  // the colours are overridden, and an override goes before the column's bright flag.
  if (selected_ && IsFocusAround(*this)) return selectedTextColor_;
  if (overrideColors_) return GetFgColor();
  return flags & kColumnBright ? brightTextColor_ : textColor_;
}

void CItemButton::PaintBackground() {
  Color color = GetBgColor();
  // In edit mode a selected row keeps its plain background.
  if (selected_ && !list_.IsInEditMode()) {
    color = IsFocusAround(*this) ? selectionColor_ : unfocusedSelectionColor_;
  }
  GetSurface()->DrawSetColor(color);
  GetSurface()->DrawRoundedRect(0, 0, GetWide(), GetTall(),
                                GetBorder() ? GetBorder()->GetCornerRadius() : 0);
}

void CItemButton::PostItemSignal(KeyValuesPtr message) {
  message->SetInt(key::kItemID, itemId_);
  list_.PostActionSignal(std::move(message));
}

void CItemButton::OnMousePressed(MouseCode code) {
  if (itemId_ == SectionedListPanel::kNoItem) return;
  if (code == MouseCode::kLeft) PostItemSignal(MakeKeyValues("ItemLeftClick"));
  if (code == MouseCode::kRight) {
    PostItemSignal(MakeKeyValues(msg::kItemContextMenu, key::kSubPanel, static_cast<Panel*>(this)));
  }
  // The click is posted before the selection changes.
  list_.SetSelectedItem(itemId_);
}

void CItemButton::OnMouseDoublePressed(MouseCode code) {
  // A double press of another button counts as a plain press, so a quick second right click still
  // asks for the context menu.
  if (code != MouseCode::kLeft) return OnMousePressed(code);
  if (itemId_ == SectionedListPanel::kNoItem) return;
  PostItemSignal(MakeKeyValues(msg::kItemDoubleLeftClick));
  const PanelHandle self(this);  // The list's owner may answer Enter by deleting it.
  list_.OnKeyCodeTyped(KeyCode::kEnter);
  if (self) list_.SetSelectedItem(itemId_);
}

}  // namespace skarl2
