#include "skarl2/controls/html/HTML.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/processes/Environment.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/scrolling/ScrollBar.h"

namespace skarl2 {

namespace {

using MouseAction = HTMLBrowserWindow::MouseAction;

constexpr std::string_view kOfflineValue = R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\Offline)";
constexpr std::string_view kOfflinePageVariable = "HTML_OFFLINE_DIR";
constexpr std::string_view kFallbackOfflinePage = R"(Tovek\cached\offline_english.html)";

constexpr std::string_view kBorderName = "BrowserBorder";
constexpr std::string_view kViewFocusBorderName = "BrowserKeyFocusBorder";
constexpr std::string_view kLinkFocusBorderName = "BrowserLinkFocusBorder";
constexpr std::string_view kAfterProtocol = "://";
constexpr std::size_t kMaxProtocolLength = 31;

constexpr int kScrollBarWidth = 18;
constexpr int kArrowStep = 5;
constexpr int kWheelStep = 25;
constexpr int kPageStep = 200;
constexpr int kFocusMarkGap = 4;
constexpr int kFocusScrollMargin = 16;
constexpr float kFirstScrollDelaySeconds = 0.02f;

bool BrowserDrawsItself() {
  return GetSurface()->SupportsFeature(SurfaceFeature::kNativeBrowser);
}

std::string FileAddress(std::string_view path) {
  constexpr std::string_view kUnreserved =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/";
  std::string address = "file://";
  for (const char c : path) {
    const bool plain = kUnreserved.find(c) != std::string_view::npos;
    address += plain ? std::string(1, c) : text::Format("%%%02X", static_cast<unsigned char>(c));
  }
  return address;
}

// None unless the client runs offline and has named a page for that.
std::optional<std::string> OfflinePageAddress() {
  const auto named = os::GetEnvironment(kOfflinePageVariable);
  if (!named || GetSystem()->GetRegistryInteger(kOfflineValue) != 1) return std::nullopt;
  IFileSystem& files = *GetFileSystem();
  const std::string_view page = files.FileExists(*named) ? *named : kFallbackOfflinePage;
  files.GetLocalCopy(page);
  return FileAddress(files.GetLocalPath(page).value_or(""));
}

void ShowScrollBar(ScrollBar& bar, Rect bounds, int viewExtent, int documentExtent) {
  bar.SetVisible(true);
  bar.SetEnabled(false);
  bar.SetRangeWindow(viewExtent / 2);
  bar.SetRange(0, documentExtent - viewExtent / 2);
  bar.SetButtonPressedScrollValue(kArrowStep);
  bar.SetBounds(bounds);
}

// A slider's value may lie outside the part of its range that scrolls.
int ScrollOffset(const ScrollBar& bar) {
  if (!bar.IsVisible()) return 0;
  return std::clamp(bar.GetValue(), 0, std::max(0, bar.GetRange().max - bar.GetRangeWindow()));
}

// How far to scroll to bring a stretch into a view; its start matters most.
int DistanceToReveal(int start, int end, int viewExtent) {
  if (start >= 0 && end <= viewExtent) return 0;
  return std::min(start - kFocusScrollMargin, std::max(0, end + kFocusScrollMargin - viewExtent));
}

}  // namespace

HTML::HTML(Panel* parent, std::string_view name)
    : Panel(parent, name),
      browser_(GetSurface()->CreateHTMLWindow(*this, GetRuntimePanel())),
      horizontalBar_(MakeScrollBar("HorizScrollBar", false)),
      verticalBar_(MakeScrollBar("VertScrollBar", true)) {
  if (BrowserDrawsItself()) SetCursor(CursorCode::kBrowser);
}

HTML::~HTML() {
  GetSurface()->DeleteHTMLWindow(browser_);
}

const ClassMessageMap& HTML::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap(
      "HTML", Panel::GetMessageMap(), {{msg::kScrollBarSliderMoved, &HTML::OnSliderMoved}});
  return map;
}

void HTML::OpenURL(std::string_view url, bool force) {
  const auto offlinePage = force ? std::nullopt : OfflinePageAddress();
  if (browser_) browser_->OpenURL(offlinePage ? *offlinePage : url);
}

void HTML::BrowserCommandA() {
  if (browser_) browser_->StopLoading();
}

void HTML::BrowserCommandB() {
  if (browser_) browser_->Refresh();
}

void HTML::BrowserCommandC() {
  if (browser_) browser_->Clear();
}

void HTML::BrowserCommandD() {
  if (browser_) browser_->Print();
}

void HTML::ClearRefreshInterval() {
  refreshIntervalMillis_ = 0;
  nextRefreshMillis_ = -1;
}

void HTML::AddCustomURLHandler(std::string_view protocol, Panel* target) {
  HTMLCustomURLHandler& handler = customURLHandlers_.emplace_back();
  handler.target.SetPanel(target);
  handler.protocol = text::Truncate(protocol, kMaxProtocolLength);
}

bool HTML::OnStartURL(std::string_view url, std::string_view target, bool /*first*/) {
  ShowCursor(CursorCode::kArrow);
  bool custom = false;
  for (const auto& [handler, protocol] : customURLHandlers_) {
    if (!text::StartsWithNoCase(url, protocol)) continue;
    custom = true;
    const auto rest = url.substr(std::min(url.size(), protocol.size() + kAfterProtocol.size()));
    if (const Panel* receiver = handler.GetPanel())
      PostMessage(receiver,
                  MakeKeyValues(msg::kCustomURL, key::kUrl, rest, key::kProtocol, protocol));
  }
  if (custom) return false;
  return !newWindowsOnly_ || text::EqualsNoCase(target, "_blank") ||
         text::EqualsNoCase(target, "_new");
}

void HTML::OnFinishURL() {
  horizontalBar_->SetValue(0);
  verticalBar_->SetValue(0);
  scroll_ = {};
  focusedLink_.reset();
  CalcScrollBars();
  InvalidatePage();
}

void HTML::OnUpdate() {
  RefreshIfDue();
  CalcScrollBars();
}

void HTML::OnLink() {
  ShowCursor(CursorCode::kHand);
}

void HTML::OffLink() {
  ShowCursor(CursorCode::kArrow);
}

void HTML::SetVisible(bool visible) {
  Panel::SetVisible(visible);
  CalcScrollBars();
  showBrowserAfterLayout_ = visible && IsLayoutInvalid();
  if (browser_ && !showBrowserAfterLayout_) browser_->SetVisible(visible);
}

void HTML::OnSizeChanged(int wide, int tall) {
  Panel::OnSizeChanged(wide, tall);
  CalcScrollBars();
  InvalidatePage();
}

void HTML::RequestFocus(FocusDirection direction) {
  Panel::RequestFocus(direction);
  if (direction == FocusDirection::kNone || !browser_) return;
  FocusLink(direction == FocusDirection::kForward ? 0 : browser_->GetLinkCount() - 1);
}

void HTML::OnTick() {
  if (IsVisible()) RefreshIfDue();
}

void HTML::ApplySchemeSettings(IScheme& scheme) {
  Panel::ApplySchemeSettings(scheme);
  SetBorder(scheme.GetBorder(kBorderName));
  BrowserResize();
}

void HTML::PerformLayout() {
  Panel::PerformLayout();
  Repaint();
  if (std::exchange(showBrowserAfterLayout_, false) && browser_) browser_->SetVisible(true);
}

void HTML::PaintBackground() {
  Panel::PaintBackground();
  if (!browser_) return;
  if (std::exchange(needsPaint_, false)) {
    if (!BrowserDrawsItself()) GetSurface()->PaintHTMLWindow(browser_);
    CalcScrollBars();
  }
  if (IImage* page = BrowserDrawsItself() ? nullptr : browser_->GetBitmap()) {
    GetSurface()->DrawSetColor(GetBgColor());
    page->SetPos(0, 0);
    page->Paint();
  }
}

void HTML::PaintBorder() {
  Panel::PaintBorder();
  IScheme* scheme = GetIScheme();
  if (!scheme || !HasFocus()) return;
  IBorder* mark = scheme->GetBorder(focusedLink_ ? kLinkFocusBorderName : kViewFocusBorderName);
  if (mark) mark->Paint(GetFocusMarkBounds());
}

void HTML::OnCursorMoved(int x, int y) {
  lastCursor_ = {x, y};
  if (browser_) browser_->OnMouse(MouseCode::kLeft, MouseAction::kMove, lastCursor_);
}

void HTML::OnMousePressed(MouseCode code) {
  RequestFocus();
  focusedLink_.reset();
  ForwardButton(code, MouseAction::kPress);
}

void HTML::OnMouseDoublePressed(MouseCode code) {
  ForwardButton(code, MouseAction::kPress);
}

void HTML::OnMouseReleased(MouseCode code) {
  ForwardButton(code, MouseAction::kRelease);
}

void HTML::OnMouseWheeled(int delta) {
  ScrollBy({0, -kWheelStep * delta});
}

void HTML::OnKeyCodePressed(KeyCode code) {
  RequestFocus();
  if (code == KeyCode::kPageDown || code == KeyCode::kSpace) ScrollBy({0, kPageStep});
  if (code == KeyCode::kPageUp) ScrollBy({0, -kPageStep});
  if (browser_) browser_->OnKeyCode(code);
  InvalidatePage();
  // Here and not where it repeats, so that a held key follows the link once.
  if (code == KeyCode::kEnter && focusedLink_) browser_->FollowLink(*focusedLink_);
}

void HTML::OnKeyCodeTyped(KeyCode code) {
  using enum KeyCode;
  if (code == kUp) return ScrollBy({0, -kWheelStep});
  if (code == kDown) return ScrollBy({0, kWheelStep});
  if (code == kLeft) return ScrollBy({-kWheelStep, 0});
  if (code == kRight) return ScrollBy({kWheelStep, 0});
  if (code == kHome) return verticalBar_->SetValue(0);
  if (code == kEnd) return verticalBar_->SetValue(verticalBar_->GetRange().max);
  if (code == kEnter && focusedLink_) return;
  const bool backward = GetInput()->IsShiftDown();
  const auto direction = backward ? FocusDirection::kBackward : FocusDirection::kForward;
  if (code != kTab || !FocusNeighborLink(direction)) Panel::OnKeyCodeTyped(code);
}

ScrollBar* HTML::MakeScrollBar(std::string_view name, bool vertical) {
  auto* bar = new ScrollBar(this, name, vertical);
  bar->SetVisible(false);
  bar->AddActionSignalTarget(this);
  return bar;
}

void HTML::CalcScrollBars() {
  const auto [wide, tall] = GetSize();
  const int barWidth = Scaled(kScrollBarWidth);
  const auto document = browser_ && scrollBarsEnabled_ ? browser_->GetDocumentSize() : std::nullopt;
  const bool taller = document && document->tall > tall;
  const bool wider = document && document->wide > wide;

  if (taller) {
    if (!verticalBar_->IsVisible())
      PostMessage(this, MakeKeyValues(msg::kScrollBarSliderMoved), kFirstScrollDelaySeconds);
    const Rect bounds = {wide - barWidth - 1, 1, barWidth, tall - 2 - (wider ? barWidth : 0)};
    ShowScrollBar(*verticalBar_, bounds, tall, document->tall);
  } else {
    verticalBar_->SetVisible(false);
  }
  if (wider) {
    const Rect bounds = {1, tall - barWidth - 1, wide - 1 - (taller ? barWidth : 0), barWidth};
    ShowScrollBar(*horizontalBar_, bounds, wide, document->wide);
  } else {
    horizontalBar_->SetVisible(false);
  }
  reserved_ = {taller ? barWidth + 1 : 0, wider ? barWidth + 2 : 0};
  // A page that has come to fit must not stay scrolled with no bar to bring it back.
  scroll_ = {ScrollOffset(*horizontalBar_), ScrollOffset(*verticalBar_)};
  BrowserResize();
}

void HTML::BrowserResize() {
  if (!browser_) return;
  IScheme* scheme = GetIScheme();
  const IBorder* border = scheme ? scheme->GetBorder(kBorderName) : nullptr;
  const Inset inset = border ? border->GetInset() : Inset();
  browser_->SetRect({scroll_.x + inset.left + 1, scroll_.y + inset.top + 1,
                     GetWide() - reserved_.wide - inset.right - 1,
                     GetTall() - reserved_.tall - inset.bottom - 1});
}

void HTML::OnSliderMoved() {
  scroll_ = {ScrollOffset(*horizontalBar_), ScrollOffset(*verticalBar_)};
  BrowserResize();
  InvalidatePage();
}

void HTML::ScrollBy(Point distance) {
  horizontalBar_->SetValue(horizontalBar_->GetValue() + distance.x);
  verticalBar_->SetValue(verticalBar_->GetValue() + distance.y);
}

bool HTML::FocusNeighborLink(FocusDirection direction) {
  if (!browser_) return false;
  if (focusedLink_) {
    FocusLink(*focusedLink_ + static_cast<int>(direction));
  } else {
    FocusLink(FindFirstLinkInView() - (direction == FocusDirection::kBackward ? 1 : 0));
  }
  return focusedLink_.has_value();
}

int HTML::FindFirstLinkInView() const {
  int link = 0;
  while (link < browser_->GetLinkCount() && browser_->GetLinkBounds(link).y < 0)
    ++link;
  return link;
}

void HTML::FocusLink(int link) {
  Repaint();
  focusedLink_.reset();
  if (link < 0 || link >= browser_->GetLinkCount()) return;
  focusedLink_ = link;
  const Rect mark = GetFocusMarkBounds();
  ScrollBy({DistanceToReveal(mark.x, mark.Right(), GetWide() - reserved_.wide),
            DistanceToReveal(mark.y, mark.Bottom(), GetTall() - reserved_.tall)});
}

Rect HTML::GetFocusMarkBounds() const {
  const Rect link = focusedLink_ ? browser_->GetLinkBounds(*focusedLink_) : Rect();
  if (link.IsEmpty()) return {0, 0, GetWide(), GetTall()};
  return {link.x - kFocusMarkGap, link.y - kFocusMarkGap, link.wide + 2 * kFocusMarkGap,
          link.tall + 2 * kFocusMarkGap};
}

void HTML::ForwardButton(MouseCode code, MouseAction action) {
  InvalidatePage();
  const bool barred =
      code == MouseCode::kRight && action == MouseAction::kPress && !rightClickEnabled_;
  if (browser_ && !barred) browser_->OnMouse(code, action, lastCursor_);
}

void HTML::ShowCursor(CursorCode cursor) {
  if (IsVisible() && !BrowserDrawsItself()) SetCursor(cursor);
}

void HTML::RefreshIfDue() {
  const std::int64_t now = GetSystem()->GetTimeMillis();
  if (refreshIntervalMillis_ <= 0 || now < nextRefreshMillis_) return;
  nextRefreshMillis_ = now + refreshIntervalMillis_;
  InvalidatePage();
}

void HTML::InvalidatePage() {
  needsPaint_ = true;
  if (!BrowserDrawsItself()) Repaint();
}

}  // namespace skarl2
