// A menu's size, place, look and scrolling.

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {
namespace {

constexpr int kDefaultItemHeight = 22;
constexpr int kItemPadding = 8;
constexpr int kCascadeGapLeft = 2;
constexpr int kCascadeGapRight = 1;

}  // namespace

void Menu::SetFixedWidth(int width) {
  fixedWidth_ = width;
  InvalidateLayout();
}

void Menu::SetMinimumWidth(int width) {
  minimumWidth_ = width;
  InvalidateLayout();
}

int Menu::GetMenuItemHeight() const {
  return itemHeight_.value_or(
      Scaled(schemeItemHeight_ > 0 ? schemeItemHeight_ : kDefaultItemHeight));
}

void Menu::SetNumberOfVisibleItems(int count) {
  visibleItemCount_ = std::max(count, 1);
  InvalidateLayout();
}

void Menu::InvalidateWidth() {
  widestItem_.reset();
  InvalidateLayout();
}

void Menu::RecalculateWidthAndLayout() {
  for (MenuItem* item : GetItems()) {
    item->OnContentChanged();
  }
  InvalidateLayout(/*layoutNow=*/true);
}

void Menu::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(GetSchemeColor("Menu/FgColor", scheme));
  SetBgColor(GetSchemeColor("Menu/BgColor", scheme));
  separatorColor_ = scheme.GetColor("BorderDark", {});
  schemeItemHeight_ = text::ParseInt(scheme.GetSettingString("Menu/ItemHeight"));
  InvalidateWidth();
}

void Menu::LayoutMenuBorder() {
  IScheme* scheme = GetIScheme();
  if (IBorder* border = scheme ? scheme->GetBorder("MenuBorder") : nullptr) SetBorder(border);
}

void Menu::PerformLayout() {
  // An owner lays its menu out before showing it, when no frame has applied the scheme yet.
  PerformApplySchemeSettings();
  LayoutMenuBorder();
  MakeItemsVisibleInScrollRange();

  const Inset inset = GetInset();
  const int width = CalculateWidth();
  SizeMenuItems(width - inset.left - inset.right);
  const int height = StackItems();
  SetSize(width + (IsScrolling() ? scrollBarWidth_ : 0), height + inset.top + inset.bottom);

  if (const MenuItem* parentItem = GetParentMenuItem()) PositionCascadingMenu(*parentItem);
  if (IsScrolling()) {
    AddScrollBar();
    LayoutScrollBar();
  } else {
    RemoveScrollBar();
  }
  Repaint();
}

// Lines the texts up with those beside a check mark, and answers the widest item's width.
int Menu::MeasureItems() {
  const std::vector<MenuItem*> items = GetItems();
  int checkInset = 0;
  for (MenuItem* item : items) {
    item->PerformApplySchemeSettings();
    checkInset = std::max(checkInset, item->GetCheckImageSize().wide);
  }
  int widest = 0;
  for (MenuItem* item : items) {
    if (checkInset > 0) item->SetTextInset(item->IsCheckable() ? 0 : checkInset, 0);
    item->InvalidateLayout();
    widest = std::max(widest, item->GetContentWidth());
  }
  return widest;
}

// Without the scroll bar.
int Menu::CalculateWidth() {
  if (!widestItem_) widestItem_ = MeasureItems();
  if (fixedWidth_ != 0) return fixedWidth_ - (IsScrolling() ? scrollBarWidth_ : 0);
  return std::max(minimumWidth_, items_.empty() ? 0 : *widestItem_ + kItemPadding);
}

void Menu::SizeMenuItems(int itemWidth) {
  const int itemHeight = GetMenuItemHeight();
  for (MenuItem* item : GetItems())
    item->SetSize(itemWidth, itemHeight);
}

// Answers the height of the items that show.
int Menu::StackItems() {
  int y = 0;
  for (MenuItem* item : GetItems()) {
    if (!item->IsVisible()) continue;
    item->SetPos(0, y);
    y += item->GetTall();
  }
  return y;
}

void Menu::PositionCascadingMenu(const MenuItem& parentItem) {
  const Point corner = parentItem.LocalToScreen({});
  const int right = corner.x + parentItem.GetWide();
  const bool fits = right + GetWide() <= GetSurface()->GetWorkspaceBounds().Right();
  SetPos(fits ? right + kCascadeGapRight : corner.x - GetWide() - kCascadeGapLeft,
         corner.y - GetInset().top);
}

void Menu::AddScrollBar() {
  scrollBar_->SetVisible(true);
}

void Menu::RemoveScrollBar() {
  scrollBar_->SetVisible(false);
}

void Menu::LayoutScrollBar() {
  scrollBar_->SetEnabled(false);
  scrollBar_->SetButtonPressedScrollValue(1);
  UpdateScrollRange();
  scrollBar_->SetValue(FirstShownRow());
  const Size area = GetPaintSize();
  scrollBar_->SetBounds(area.wide - scrollBarWidth_, 0, scrollBarWidth_, area.tall);
}

void Menu::Paint() {
  if (!IsScrolling()) return;
  const int x = scrollBar_->GetPos().x;
  GetSurface()->DrawSetColor(separatorColor_);
  GetSurface()->DrawFilledRect(x, 0, x + 1, GetTall());
}

void Menu::UpdateScrollRange() {
  scrollBar_->SetRangeWindow(visibleItemCount_);
  scrollBar_->SetRange(0, GetItemCount());
}

int Menu::FirstShownRow() const {
  return std::clamp(scrollBar_->GetValue(), 0, GetItemCount() - GetShownItemCount());
}

bool Menu::IsRowInView(int row) const {
  return row >= FirstShownRow() && row < FirstShownRow() + GetShownItemCount();
}

// A menu that does not scroll leaves it to its owner which items are hidden.
void Menu::MakeItemsVisibleInScrollRange() {
  if (!IsScrolling() && !itemsHiddenByScrolling_) return;
  for (int row = 0; row < GetItemCount(); ++row) {
    if (MenuItem* item = GetMenuItem(row)) item->SetVisible(IsRowInView(row));
  }
  itemsHiddenByScrolling_ = IsScrolling();
}

void Menu::ScrollTo(int row) {
  UpdateScrollRange();
  scrollBar_->SetValue(row);
  MakeItemsVisibleInScrollRange();
  InvalidateLayout();
}

void Menu::OnSliderMoved() {
  CloseOtherMenus(nullptr);
  InvalidateLayout();
}

}  // namespace skarl2
