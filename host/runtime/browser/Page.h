#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QImage>
#include <QTextDocument>

#include "Interfaces/runtime/Geometry.h"
#include "host/runtime/browser/Fetcher.h"
#include "host/runtime/browser/Markup.h"

namespace skarl2::runtime {

// How a page looks where it does not say so itself.
struct PageStyle {
  QFont font;
  QColor background = Qt::white;
  QColor text = Qt::black;
  QColor link = Qt::blue;
};

// What a page is laid out from.
struct PageSource {
  QUrl address;
  std::shared_ptr<const Markup> markup;
  PageStyle style;
  // What has come of the images and style sheets from the web; empty while under way or after a
  // failure. Files are read as they are asked for, except by a page from the web.
  std::map<QUrl, QByteArray> resources;
  int width = 0;
};

// The characters of a page that show a link.
struct Anchor {
  const Link* link = nullptr;  // Of the page's markup.
  int begin = 0;
  int end = 0;
};

// What is known of a laid-out page without looking at it, which may be kept on any thread.
struct PageFacts {
  PageSource source;
  Size size;
  // In reading order.
  std::vector<Anchor> anchors;
  // The resources from the web that it has asked for and not been given.
  std::vector<QUrl> missingResources;
};

// A laid-out HTML page. It lays itself out once, when it is made.
class Page final : public QTextDocument {
 public:
  // Null when the page must not be laid out, since that might not end in a reasonable time.
  static std::unique_ptr<Page> LayOut(PageSource source);

  // Opens the print dialog for a page of that source, which is laid out here.
  static void OfferPrinting(const PageSource& source);

  PageFacts GetFacts() const;
  // Null for none.
  const Link* FindLinkAt(Point point) const;
  Rect GetBounds(const Anchor& anchor) const;

  QImage Render(Rect view, double pixelRatio) const;

 private:
  explicit Page(PageSource source);

  bool IsTooDeep() const;
  // Finds the links, and asks for every image, so that the page is whole before it is drawn.
  void ReadFragments();

  // QTextDocument:
  QVariant loadResource(int type, const QUrl& name) override;

  PageSource source_;
  std::vector<Anchor> anchors_;
  std::vector<QUrl> missing_;
  qint64 imagePixels_ = 0;
};

}  // namespace skarl2::runtime
