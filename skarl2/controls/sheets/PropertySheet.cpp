/*
 * Keeps a list of pages, shows one at a time, and sends changes of page through ChangeActiveTab,
 * whether a tab, the combo box, an arrow key or the layout asks for them. Each page has a PageTab
 * even where a combo box chooses, because the tab holds the title as shown and the enabled state.
 * An entry's index is also its row in the box, so the two lists must change together. tabHasFocus_
 * tells whether tab or page has the focus, which steers both traversal and the next change of
 * page.
 */
#include "skarl2/controls/sheets/PropertySheet.h"

#include <algorithm>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Characters.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/sheets/PageTab.h"
#include "skarl2/controls/text/ComboBox.h"

namespace skarl2 {
namespace {

constexpr int kTabStripTall = 28;
constexpr int kTabBottom = kTabStripTall + 1;  // The tabs cover the page's top edge.
constexpr int kActiveTabTop = 2;
constexpr int kInactiveTabTop = 4;
constexpr int kTabGap = 1;

}  // namespace

PropertySheet::PropertySheet(Panel* parent, std::string_view name) : Panel(parent, name) {}

PropertySheet::PropertySheet(Panel* parent, std::string_view name, ComboBox* pageCombo)
    : Panel(parent, name), pageCombo_(pageCombo), showsTabs_(false) {
  if (pageCombo) pageCombo->AddActionSignalTarget(this);
}

const ClassMessageMap& PropertySheet::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "PropertySheet", Panel::GetMessageMap(),
      {
          {msg::kTabPressed, &PropertySheet::OnTabPressed, key::kPanel},
          {msg::kTextChanged, &PropertySheet::OnTextChanged, key::kPanel, key::kText},
          {msg::kOpenContextMenu, &PropertySheet::OnOpenContextMenu},
          {msg::kApplyButtonEnable, &PropertySheet::OnApplyButtonEnable},
          {msg::kDefaultButtonSet, &PropertySheet::OnDefaultButtonSet, key::kButton},
          {msg::kCurrentDefaultButtonSet, &PropertySheet::OnCurrentDefaultButtonSet, key::kButton},
          {msg::kFindDefaultButton, &PropertySheet::OnFindDefaultButton},
      });
  return map;
}

// Ignores null and a page that is already here. The new page stays hidden until it is chosen, or
// until PerformLayout finds no page active and takes page 0.
void PropertySheet::AddPage(Panel* page, std::string_view titleOrToken) {
  if (!page || IndexOf(page) >= 0) return;
  auto* tab = new PageTab(this, titleOrToken, tabWidth_);
  tab->SetVisible(showsTabs_);
  if (showsTabs_) tab->AddActionSignalTarget(this);
  if (pageCombo_) pageCombo_->AddItem(titleOrToken);
  entries_.push_back({PanelHandle(page), tab, std::string(titleOrToken)});

  page->SetParent(this);
  page->AddActionSignalTarget(this);
  PostMessage(page, MakeKeyValues(msg::kResetData));
  page->SetVisible(false);
  InvalidateLayout();
}

// Activates the left neighbour first, while the indices still match entries_. For page 0 that call
// gets -1 and does nothing, so the fields are cleared by hand and the layout at the end activates
// the new first page. The page is marked for deletion along with its tab.
void PropertySheet::DeletePage(Panel* page) {
  const int index = IndexOf(page);
  if (index < 0) return;
  if (page == GetActivePage()) ChangeActiveTab(index - 1);
  if (page == GetActivePage()) {
    activePage_ = {};
    activeTab_ = nullptr;
  }
  PageTab* tab = entries_[index].tab;
  entries_.erase(entries_.begin() + index);
  tab->RemoveActionSignalTarget(this);
  for (Panel* doomed : std::initializer_list<Panel*>{tab, page}) {
    doomed->SetVisible(false);
    doomed->MarkForDeletion();
  }
  RefillCombo();
  InvalidateLayout(true);
}

// Rebuilds the whole list so that rows and indices agree again. The enabled states go with the old
// items and are read back from the tabs.
void PropertySheet::RefillCombo() {
  if (!pageCombo_) return;
  pageCombo_->DeleteAllItems();
  for (const Entry& entry : entries_) {
    pageCombo_->SetItemEnabled(pageCombo_->AddItem(entry.title), entry.tab->IsEnabled());
  }
  pageCombo_->ActivateItemByRow(GetActivePageNum());
}

int PropertySheet::IndexOf(const Panel* page) const {
  const auto entry = std::ranges::find(entries_, PanelHandle(page), &Entry::page);
  return entry == entries_.end() ? -1 : static_cast<int>(entry - entries_.begin());
}

// Gives null for an index out of range, which ChangeActiveTab and TurnPage count on at either end
// of the list.
Panel* PropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetNumPages() ? entries_[index].page.GetPanel() : nullptr;
}

std::optional<std::string> PropertySheet::GetTabTitle(int index) const {
  if (index < 0 || index >= GetNumPages()) return std::nullopt;
  return entries_[index].tab->GetText();
}

Panel* PropertySheet::GetActiveTab() const {
  return activeTab_;
}

std::string PropertySheet::GetActiveTabTitle() const {
  return activeTab_ ? activeTab_->GetText() : "";
}

void PropertySheet::SetTabWidth(int width) {
  tabWidth_ = width;
  InvalidateLayout();
}

// With tabs, the title "Video Options" also matches a tab that reads "Video"; with a combo box the
// whole title given to AddPage must match. The hidden tabs are set too, since TurnPage and
// RefillCombo read the state from them.
void PropertySheet::SetPageEnabled(std::string_view title, bool enabled) {
  for (const Entry& entry : entries_) {
    const bool matches = showsTabs_ ? text::StartsWithNoCase(title, entry.tab->GetText())
                                    : text::EqualsNoCase(title, entry.title);
    if (matches) entry.tab->SetEnabled(enabled);
  }
  if (pageCombo_) pageCombo_->SetItemEnabled(title, enabled);
}

void PropertySheet::SetActivePage(Panel* page) {
  ChangeActiveTab(IndexOf(page));
}

// An index out of range changes nothing. The active page's own index at most focuses its tab, and
// that early return ends the exchange with the combo box, whose new text comes back here through
// OnTextChanged. Disabled tabs are not refused here.
void PropertySheet::ChangeActiveTab(int index) {
  Panel* page = GetPage(index);
  if (!page) return;
  if (page == GetActivePage()) {
    if (showsTabs_) FocusTab(FocusDirection::kNone);
    return;
  }
  // Must run before activeTab_ is replaced: it notes whether the old tab had the focus, and the
  // new tab or the new page then gets it accordingly.
  DeactivatePage();

  activePage_.SetPanel(page);
  activeTab_ = entries_[index].tab;
  page->SetVisible(true);
  page->MoveToFront();
  activeTab_->SetVisible(showsTabs_);
  activeTab_->MoveToFront();
  activeTab_->SetActive(true);
  (tabHasFocus_ ? activeTab_ : page)->RequestFocus();
  if (pageCombo_) pageCombo_->ActivateItemByRow(index);

  PostMessage(page, MakeKeyValues(msg::kPageShow));
  // PropertyPage keeps this tab to open its outline under it, and to let the arrow keys through
  // only while the tab has the focus.
  PostMessage(page, MakeKeyValues(msg::kPageTabActivated, key::kPanel, GetActiveTab()));
  PostActionSignal(MakeKeyValues("PageChanged"));
  InvalidateLayout();
  Repaint();
}

void PropertySheet::DeactivatePage() {
  if (Panel* page = GetActivePage()) {
    PostMessage(page, MakeKeyValues(msg::kPageHide));
    PostMessage(page, MakeKeyValues(msg::kPageTabActivated, key::kPanel, nullptr));
    page->SetVisible(false);
  }
  if (activeTab_) activeTab_->SetActive(false);
  // Asks the tab itself, because the focus may have moved without FocusTab or FocusPage.
  tabHasFocus_ = activeTab_ && activeTab_->HasFocus();
}

void PropertySheet::ResetAllData() {
  PostToPages("ResetData");
}

void PropertySheet::ApplyChanges() {
  PostToPages("ApplyChanges");
}

void PropertySheet::PostToPages(std::string_view message) {
  for (const Entry& entry : entries_) {
    PostMessageToRuntimePanel(entry.page.GetRuntimePanel(), MakeKeyValues(message));
  }
}

void PropertySheet::PostToParent(KeyValuesPtr message) {
  if (GetRuntimeParent()) PostMessageToRuntimePanel(GetRuntimeParent(), std::move(message));
}

void PropertySheet::OnTabPressed(Panel* tab) {
  const auto entry = std::ranges::find(entries_, tab, &Entry::tab);
  ChangeActiveTab(static_cast<int>(entry - entries_.begin()));
}

void PropertySheet::OnTextChanged(Panel* source, std::u16string_view text) {
  if (!source || source != pageCombo_.Get()) return;
  // Following a report that is out of date would set the box again, and so on for ever.
  if (text != pageCombo_->GetWideText()) return;
  for (int index = 0; index < GetNumPages(); ++index) {
    // Compared with the tab's text and not with entry.title, which may be a token where the box
    // shows the translated text.
    if (std::ranges::equal(entries_[index].tab->GetWideText(), text, {}, ToLower, ToLower)) {
      ChangeActiveTab(index);
    }
  }
}

void PropertySheet::OnOpenContextMenu() {
  PostActionSignal(MakeKeyValues(msg::kOpenContextMenu));
}

void PropertySheet::OnApplyButtonEnable() {
  PostActionSignal(MakeKeyValues(msg::kApplyButtonEnable));
}

void PropertySheet::OnDefaultButtonSet(Panel* button) {
  PostToParent(MakeKeyValues(msg::kDefaultButtonSet, key::kButton, button));
}

void PropertySheet::OnCurrentDefaultButtonSet(Panel* button) {
  PostToParent(MakeKeyValues(msg::kCurrentDefaultButtonSet, key::kButton, button));
}

void PropertySheet::OnFindDefaultButton() {
  PostToParent(MakeKeyValues(msg::kFindDefaultButton));
}

const Command<PropertySheet> PropertySheet::kCommands[] = {
    {"Close",
     [](PropertySheet& sheet) {
       sheet.SendToParent(MakeKeyValues(msg::kCommand, key::kCommand, "Close"));
     }},
};

void PropertySheet::OnCommand(std::string_view command) {
  if (!RunCommand(*this, kCommands, command)) Panel::OnCommand(command);
}

const ClassCommands& PropertySheet::GetCommands() const {
  static const ClassCommands commands(kCommands, Panel::GetCommands());
  return commands;
}

Panel* PropertySheet::HasHotkey(char16_t character) {
  const Panel* page = GetActivePage();
  if (!page) return nullptr;
  for (Panel* child : page->GetChildren()) {
    if (Panel* panel = child->HasHotkey(character)) return panel;
  }
  return nullptr;
}

void PropertySheet::OnKeyCodeTyped(KeyCode code) {
  if (code == KeyCode::kLeft) {
    TurnPage(-1);
  } else if (code == KeyCode::kRight) {
    TurnPage(1);
  } else {
    Panel::OnKeyCodeTyped(code);
  }
}

// Steps over disabled tabs and does not wrap. With page 1 active and tab 2 disabled, a step of 1
// lands on 3; if there is no page 3, the page stays.
void PropertySheet::TurnPage(int step) {
  int index = GetActivePageNum() + step;
  while (GetPage(index) && !entries_[index].tab->IsEnabled())
    index += step;
  ChangeActiveTab(index);
}

void PropertySheet::FocusTab(FocusDirection direction) {
  activeTab_->RequestFocus(direction);
  tabHasFocus_ = true;
}

void PropertySheet::FocusPage(FocusDirection direction) {
  if (Panel* page = GetActivePage()) page->RequestFocus(direction);
  tabHasFocus_ = false;
}

// Moving forward, the focus visits the tab and then the page, so it enters at the tab. Any other
// direction enters at the page.
void PropertySheet::RequestFocus(FocusDirection direction) {
  if (direction == FocusDirection::kForward && showsTabs_ && activeTab_) {
    FocusTab(direction);
  } else {
    FocusPage(direction);
  }
}

bool PropertySheet::RequestFocusPrev(RuntimePanel from) {
  if (!tabHasFocus_ && showsTabs_ && activeTab_) {
    PostToParent(MakeKeyValues(msg::kFindDefaultButton));
    FocusTab(FocusDirection::kBackward);
    return true;
  }
  tabHasFocus_ = false;
  return Panel::RequestFocusPrev(from);
}

bool PropertySheet::RequestFocusNext(RuntimePanel from) {
  if (!tabHasFocus_ || !activePage_) return Panel::RequestFocusNext(from);
  FocusPage(FocusDirection::kForward);
  return true;
}

void PropertySheet::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetFgColor(GetSchemeColor("TabStripColor", scheme));
}

void PropertySheet::Paint() {
  if (!showsTabs_) return;
  GetSurface()->DrawSetColor(GetFgColor());
  GetSurface()->DrawFilledRect(0, kTabStripTall - 1, GetWide(), kTabStripTall);
}

void PropertySheet::PerformLayout() {
  Panel::PerformLayout();
  if (!activePage_) {
    ChangeActiveTab(0);
    FocusPage(FocusDirection::kNone);
  }
  Panel* page = GetActivePage();
  if (!page) return;

  const int top = showsTabs_ ? kTabStripTall : 0;
  // The page must sit at x 0, because PropertyPage uses its tab's x unshifted when it opens its
  // outline.
  page->SetBounds(0, top, GetWide(), GetTall() - top);
  page->InvalidateLayout();
  LayOutTabs();
  // The tabs end at y 29 and the page starts at 28, so they share one row. The page covers it for
  // the inactive tabs, and the active tab, moved last, covers the page's edge.
  page->MoveToFront();
  activeTab_->MoveToFront();
  Repaint();
}

// Tabs 64 and 80 wide stand at x 0 and 65, and the next at 146. The active tab is 27 tall and the
// others 25, with a common bottom.
void PropertySheet::LayOutTabs() {
  int x = 0;
  for (const Entry& entry : entries_) {
    const int top = entry.tab == activeTab_ ? kActiveTabTop : kInactiveTabTop;
    entry.tab->SetBounds(x, top, entry.tab->GetWide(), kTabBottom - top);
    x += entry.tab->GetWide() + kTabGap;
  }
}

}  // namespace skarl2
