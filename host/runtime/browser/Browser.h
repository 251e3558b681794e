#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QImage>
#include <QUrl>

#include "Interfaces/runtime/HTMLBrowserWindow.h"
#include "Interfaces/runtime/Handles.h"
#include "Interfaces/runtime/ISurface.h"
#include "host/runtime/browser/Layout.h"

namespace skarl2::runtime {

class Canvas;
class Desktop;
class Fetcher;
class FontTable;
class Localize;
class PanelTree;
class SchemeManager;
class Skarl;
struct Link;

// The parts of the runtime that a browser uses.
struct BrowserParts {
  Canvas& canvas;
  Desktop& desktop;
  FontTable& fonts;
  Localize& localize;
  PanelTree& tree;
  SchemeManager& schemes;
  Skarl& skarl;
  ISurface& surface;  // Asked to paint the panel again.
};

// Shows one page at a time to a panel. Any event may be the panel's end, so each is the last thing
// that an operation does, or the operation keeps the browser alive.
class Browser final : public HTMLBrowserWindow, public std::enable_shared_from_this<Browser> {
 public:
  Browser(const BrowserParts& parts, IHTMLEvents& events, RuntimePanel panel);
  virtual ~Browser();

  // Shows what has arrived since the last frame, and tells the panel.
  void Update();
  void Render();
  // No event follows.
  void Detach() { events_ = nullptr; }

  // HTMLBrowserWindow:
  void OpenURL(std::string_view url) override;
  void StopLoading() override;
  void Refresh() override;
  void Clear() override;
  void Print() override;
  void SetRect(Rect view) override;
  std::optional<Size> GetDocumentSize() override;
  void SetVisible(bool visible) override { visible_ = visible; }
  void OnMouse(MouseCode code, MouseAction action, Point point) override;
  void OnKeyCode(KeyCode code) override;
  int GetLinkCount() const override;
  Rect GetLinkBounds(int link) const override;
  void FollowLink(int link) override;
  IImage* GetBitmap() override;

 private:
  class ViewImage;

  struct Arrival {
    QUrl address;
    std::optional<QByteArray> content;
  };
  // A page that is being laid out for the first time.
  struct Coming {
    QUrl address;
    bool fromWeb = false;
  };

  void Load(const QUrl& address);
  void Show(const Arrival& arrival);
  // With the resources that have come, at the view's width.
  void LayOutAgain();
  void Install(LaidOutPage laidOut);
  void Follow(Link link);
  void NoteNewLook();
  QString GetErrorPage() const;
  PageStyle GetStyle(bool ownPage) const;

  BrowserParts parts_;
  IHTMLEvents* events_;
  RuntimePanel panel_;
  QUrl address_;
  std::optional<Arrival> arrival_;
  std::unique_ptr<Fetcher> fetcher_;
  std::unique_ptr<Layout> layout_;  // At most one at a time.
  std::optional<Coming> coming_;    // What `layout_` is for, unless it lays out `page_` again.
  GuardedPage page_;
  PageFacts facts_;                       // Of `page_`.
  std::map<QUrl, QByteArray> resources_;  // Of `page_`, from the web.
  std::unique_ptr<Fetcher> resourceFetcher_;
  bool arrivals_ = false;  // Of resources, since `page_` was last laid out.
  std::unique_ptr<ViewImage> image_;
  Rect view_;
  std::optional<Size> announcedSize_;
  const Link* pressedLink_ = nullptr;  // Of `facts_`.
  bool overLink_ = false;
  bool visible_ = true;
  bool stale_ = true;
};

}  // namespace skarl2::runtime
