/*
 * Shows web pages in a panel: it fetches an address, lays the page out away from the frames, and
 * renders the visible part into an image. Each step leaves its result in a member, `arrival_` and
 * then `layout_`, and `Update` carries it on to the next, so `Update` must be called regularly. A
 * page is laid out again when its missing resources arrive or the view's width changes, and the
 * old page stays in view until the new one is ready. The panel's events may refuse an address
 * before it loads.
 */
#include "host/runtime/browser/Browser.h"

#include <utility>

#include <QStringDecoder>

#include "host/os/processes/Process.h"
#include "host/runtime/browser/Fetcher.h"
#include "host/runtime/browser/Page.h"
#include "host/runtime/browser/Preparation.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/core/Rects.h"
#include "host/runtime/core/Skarl.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/drawing/FontTable.h"
#include "host/runtime/schemes/SchemeManager.h"
#include "host/runtime/system/Localize.h"

namespace skarl2::runtime {

namespace {

// Bounds the memory for the picture, which is as large as the view.
constexpr Size kMaxViewSize = {8192, 8192};

bool NamesNewWindow(const QString& target) {
  // "_blank" and names of the page's own choosing mean a new window; no target, or one of these
  // three in any case of letters, means this one.
  return !target.isEmpty() &&
         !QStringList{"_self", "_top", "_parent"}.contains(target, Qt::CaseInsensitive);
}

QString Decode(const QByteArray& content) {
  // The encoding is the one the page itself declares, else UTF-8.
  QStringDecoder decoder(QStringConverter::encodingForHtml(content).value_or(QStringDecoder::Utf8));
  return decoder(content);
}

}  // namespace

// The rendered view, as an image for the panel.
class Browser::ViewImage final : public IImage {
 public:
  explicit ViewImage(Canvas& canvas) : canvas_(canvas) {}

  void SetPicture(QImage picture) { picture_ = std::move(picture); }

  // IImage:
  void Paint() override { canvas_.DrawImage(pos_, picture_); }
  void SetPos(int x, int y) override { pos_ = {x, y}; }
  Size GetContentSize() override { return GetSize(); }
  Size GetSize() const override {
    // Panels count in screen units: a picture 400 pixels wide at a ratio of 2 is 200 wide.
    const QSize size = picture_.deviceIndependentSize().toSize();
    return {size.width(), size.height()};
  }
  // Size and color come from the rendered page, so the panel cannot change them.
  void SetSize(int, int) override {}
  void SetColor(Color) override {}

 private:
  Canvas& canvas_;
  QImage picture_;
  Point pos_;
};

Browser::Browser(const BrowserParts& parts, IHTMLEvents& events, RuntimePanel panel)
    : parts_(parts),
      events_(&events),
      panel_(panel),
      image_(std::make_unique<ViewImage>(parts.canvas)) {}

// Defined here, where ViewImage is a complete type that the image's pointer can delete.
Browser::~Browser() = default;

void Browser::Update() {
  if (!events_) return;
  // Taken out before it is shown, so that each arrival is shown once.
  if (const auto arrival = std::exchange(arrival_, std::nullopt)) Show(*arrival);
  bool laidOutAgain = false;
  if (layout_ && layout_->IsDone()) {
    LaidOutPage laidOut = std::exchange(layout_, nullptr)->Take();
    // `coming_` tells a newly loaded page from another layout of the present one.
    if (const auto coming = std::exchange(coming_, std::nullopt)) {
      // Content that cannot be made into a page is shown again as an arrival without content,
      // which brings up the error page.
      if (!laidOut.page) return Show({coming->address, std::nullopt});
      // A press on the old page must not pair with a release on the new one.
      pressedLink_ = nullptr;
      Install(std::move(laidOut));
      // Pages from the web may not start printing by themselves.
      if (facts_.source.markup->printsOnLoad && !coming->fromWeb) Print();
      events_->OnFinishURL();
      // The new page's size is announced by the next `Update`.
      return;
    }
    // Noted before `Install` moves the page away. If the new layout failed, the present page
    // stays.
    laidOutAgain = static_cast<bool>(laidOut.page);
    if (laidOutAgain) Install(std::move(laidOut));
  }
  // The flag is cleared only when no layout is running, so resources that arrive during one lead
  // to another after it. Many arrivals between two frames cost a single layout.
  if (page_ && !layout_ && (std::exchange(arrivals_, false) || facts_.source.width != view_.wide))
    LayOutAgain();
  const std::optional<Size> size = GetDocumentSize();
  // The exchange comes first, so the size is remembered even when the new layout alone would call
  // for the event.
  if (std::exchange(announcedSize_, size) != size || laidOutAgain) events_->OnUpdate();
}

void Browser::Render() {
  if (!page_ || !stale_) return;
  const auto page = page_.TryLock();
  // While the page is not to be looked at, the old picture shows until the next frame.
  if (!page) {
    parts_.surface.RequestRepaint(panel_);
    return;
  }
  // Cleared only once the page is locked; otherwise the repaint asked for above would find nothing
  // to do.
  stale_ = false;
  image_->SetPicture((*page)->Render(view_, parts_.desktop.GetPixelRatio()));
}

void Browser::OpenURL(std::string_view url) {
  // The handler may drop the last reference to this browser, which must outlive the call. It
  // therefore has to be owned by a shared pointer.
  const auto keepAlive = shared_from_this();
  if (events_->OnStartURL(url, {}, true)) Load(ParseAddress(url));
}

void Browser::StopLoading() {
  fetcher_.reset();
  arrival_.reset();
  // Only the layout of a coming page is dropped; one that renews the present page goes on.
  if (std::exchange(coming_, std::nullopt)) layout_.reset();
}

void Browser::Refresh() {
  // Loads the address last asked for, even if it failed, without asking the events.
  if (!address_.isEmpty()) Load(address_);
}

void Browser::Clear() {
  StopLoading();
  address_.clear();
  pressedLink_ = nullptr;
  page_ = {};
  facts_ = {};
  // `StopLoading` leaves a renewed layout running, and its result would bring the cleared page
  // back.
  layout_.reset();
  resources_.clear();
  NoteNewLook();
}

void Browser::Print() {
  if (!page_) return;
  parts_.skarl.DPrintf("Printing %s\n", qUtf8Printable(address_.toString()));
  // A headless desktop gets the line of output but no printing.
  if (!parts_.desktop.IsHeadless()) Page::OfferPrinting(facts_.source);
}

void Browser::SetRect(Rect view) {
  // The size is cut and the position kept: a view 10000 wide becomes 8192 wide. `Update` notices a
  // changed width and lays the page out again.
  view = Intersection(view, {view.x, view.y, kMaxViewSize.wide, kMaxViewSize.tall});
  const Rect before = std::exchange(view_, view);
  if (before != view) NoteNewLook();
}

std::optional<Size> Browser::GetDocumentSize() {
  if (!page_) return std::nullopt;
  return facts_.size;
}

void Browser::OnMouse(MouseCode code, MouseAction action, Point point) {
  const bool inView = page_ && Rect{0, 0, view_.wide, view_.tall}.Contains(point);
  const auto page = page_.TryLock();
  // While the layout thread's page cannot be locked, a mouse event in the view is dropped. Outside
  // the view no page is needed, and the link counts as none.
  if (inView && !page) return;
  // From the view to the page: with the view at (0, 300), the point (20, 10) is (20, 310) on the
  // page.
  const Link* link = inView ? (*page)->FindLinkAt(point + TopLeft(view_)) : nullptr;
  if (action == MouseAction::kMove) {
    // The events hear only of entering and leaving; moving on within a link, or from one link
    // straight to another, reports nothing.
    if (std::exchange(overLink_, link != nullptr) == (link != nullptr)) return;
    link ? events_->OnLink() : events_->OffLink();
  } else if (code == MouseCode::kLeft) {
    const bool press = action == MouseAction::kPress;
    const Link* pressed = std::exchange(pressedLink_, press ? link : nullptr);
    // A click needs press and release on the same link. Every other press or release of the left
    // button forgets the pressed link.
    if (!press && link && link == pressed) Follow(*link);
  }
}

void Browser::OnKeyCode(KeyCode code) {
  if (code == KeyCode::kF5) Refresh();
}

int Browser::GetLinkCount() const {
  return page_ ? static_cast<int>(facts_.anchors.size()) : 0;
}

Rect Browser::GetLinkBounds(int link) const {
  if (link < 0 || link >= GetLinkCount()) return {};
  const auto page = page_.TryLock();
  // What is drawn around the link waits for the next frame.
  if (!page) {
    parts_.surface.RequestRepaint(panel_);
    return {};
  }
  // The reverse of `OnMouse`: a link at y 310 on the page is at 10 in a view that begins at 300.
  return Moved((*page)->GetBounds(facts_.anchors[link]), Point() - TopLeft(view_));
}

void Browser::FollowLink(int link) {
  if (link >= 0 && link < GetLinkCount()) Follow(*facts_.anchors[link].link);
}

IImage* Browser::GetBitmap() {
  if (!page_ || !visible_) return nullptr;
  // Rendering waits until the picture is asked for, so several changes between two paints cost
  // one. The image stays the browser's.
  Render();
  return image_.get();
}

void Browser::Load(const QUrl& address) {
  StopLoading();
  address_ = address;
  fetcher_ = std::make_unique<Fetcher>();
  fetcher_->Fetch(address, [this](const QUrl& from, std::optional<QByteArray> content) {
    // Only stored here; the next `Update` shows it. A fetch that failed stores no content, which
    // leads to the error page.
    arrival_ = {from, std::move(content)};
  });
}

// The page is read and laid out away from the frames; `Update` takes what comes of it.
void Browser::Show(const Arrival& arrival) {
  const bool blank = arrival.address.isEmpty() || arrival.address.scheme() == u"about";
  // The error page is not from the web, even for a web address, so it takes the scheme's colors.
  const bool fromWeb = arrival.content && IsWebAddress(arrival.address);
  std::optional<QByteArray> content = blank ? QByteArray() : arrival.content;
  PageSource source = {
      .address = arrival.address, .style = GetStyle(!fromWeb), .width = view_.wide};
  resources_.clear();
  // Replacing the fetcher gives up what the last page was still waiting for, so that it does not
  // end up among the new page's resources.
  resourceFetcher_ = std::make_unique<Fetcher>();
  arrivals_ = false;
  coming_ = {arrival.address, fromWeb};
  // The work runs beside the frames, so it gets copies of all it needs and must not touch the
  // browser. The error page is made now, as its texts come from the runtime.
  layout_ = std::make_unique<Layout>([content = std::move(content), errorPage = GetErrorPage(),
                                      source = std::move(source)] {
    const std::optional<QString> html = PrepareForLayout(content ? Decode(*content) : errorPage);
    if (!html) return std::unique_ptr<Page>();
    // The captured source is const inside the lambda, hence a copy to complete.
    PageSource read = source;
    read.markup = std::make_shared<const Markup>(*html);
    return Page::LayOut(std::move(read));
  });
}

void Browser::LayOutAgain() {
  PageSource source = facts_.source;
  // The markup is shared and not read again; only the resources and the width are new.
  source.resources = resources_;
  source.width = view_.wide;
  layout_ = std::make_unique<Layout>([source = std::move(source)] { return Page::LayOut(source); });
}

void Browser::Install(LaidOutPage laidOut) {
  page_ = std::move(laidOut.page);
  facts_ = std::move(laidOut.facts);
  for (const QUrl& address : facts_.missingResources) {
    // The empty entry made here marks the address as asked for, so later layouts that still miss
    // it do not fetch it again.
    if (!resources_.try_emplace(address).second) continue;
    resourceFetcher_->Fetch(address,
                            [this, address](const QUrl&, std::optional<QByteArray> content) {
                              resources_[address] = content.value_or(QByteArray());
                              // A failed fetch leaves an empty resource and causes no new layout,
                              // as nothing would look different.
                              arrivals_ |= content.has_value();
                            });
  }
  NoteNewLook();
}

// The link is taken by value, since the events may replace the page that holds it. Links within
// the page, such as "#top", do nothing.
void Browser::Follow(Link link) {
  if (link.prints) return Print();
  if (link.address.isEmpty() || link.address.startsWith('#')) return;
  const QUrl here = facts_.source.address;
  const QUrl address = here.resolved(QUrl(link.address));
  // Only a page that is itself a local file may lead to another.
  if (address.isLocalFile() && !here.isLocalFile()) return;

  // The panel sees a full address as it was written, since it may be of a protocol of its own.
  const QString spelling = link.address.contains(u"://") ? link.address : address.toString();
  const auto keepAlive = shared_from_this();
  if (!events_->OnStartURL(spelling.toStdString(), link.target.toStdString(), false)) return;
  // Mail, and web pages meant for a new window, go to the system's own programs, and the present
  // page stays.
  if (address.scheme() == u"mailto" || (IsWebAddress(address) && NamesNewWindow(link.target))) {
    os::OpenOutside(address.toEncoded().toStdString());
  } else {
    Load(address);
  }
}

void Browser::NoteNewLook() {
  // Both are needed: without the mark `Render` keeps the old picture, and without the repaint
  // nobody asks for a new one.
  stale_ = true;
  parts_.surface.RequestRepaint(panel_);
}

QString Browser::GetErrorPage() const {
  const auto text = [&](std::string_view token) {
    return ToQt(parts_.localize.FindToken(token).value_or(u"")).toHtmlEscaped();
  };
  // Both texts are put in at once, so a "%2" within the first is not taken for a place to fill.
  return QString("<br><p align=center><b>%1</b><br>%2</p>")
      .arg(text("#Browser_PageUnavailable"), text("#Browser_PageUnavailableAdvice"));
}

// Pages from the web expect dark text on white; our own follow the scheme.
PageStyle Browser::GetStyle(bool ownPage) const {
  PageStyle style;
  IScheme* scheme = parts_.schemes.GetIScheme(parts_.tree.GetScheme(panel_));
  if (!scheme) return style;
  // The scheme's font serves every page, from the web or not; only the colors differ.
  if (const Font* font = parts_.fonts.Find(scheme->GetFont("Default")))
    style.font = font->GetFace();
  if (ownPage) {
    style.background = ToQt(scheme->GetColor("BgColor", {}));
    style.text = ToQt(scheme->GetColor("BaseText", {}));
    style.link = ToQt(scheme->GetColor("BrightBaseText", {}));
  }
  return style;
}

}  // namespace skarl2::runtime
