#pragma once

#include <map>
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

// A laid-out HTML page. It fetches its images and style sheets; one from the web gets no files.
class Page final : public QTextDocument {
 public:
  // The characters that show a link.
  struct Anchor {
    const Link* link = nullptr;
    int begin = 0;
    int end = 0;
  };

  Page(const QUrl& address, const QString& source, const PageStyle& style);

  const QUrl& GetAddress() const { return address_; }
  bool PrintsOnLoad() const { return markup_.printsOnLoad; }
  // Such a page must not be laid out: that might never end.
  bool IsTooDeep() const;
  // Null for none.
  const Link* FindLinkAt(Point point) const;
  // In reading order.
  const std::vector<Anchor>& GetAnchors() const { return anchors_; }
  Rect GetBounds(const Anchor& anchor) const;
  // Lays the page out again if something that it has asked for has come.
  bool TakeArrivals();

  QImage Render(Rect view, double pixelRatio) const;
  // Opens the print dialog, which may outlive the page.
  void OfferPrinting() const;

 private:
  void ReadMarkup();

  // QTextDocument:
  QVariant loadResource(int type, const QUrl& name) override;

  QUrl address_;
  PageStyle style_;
  Markup markup_;
  std::vector<Anchor> anchors_;
  std::map<QUrl, QByteArray> resources_;  // Empty while under way, or after a failure.
  qint64 imagePixels_ = 0;
  bool arrivals_ = false;
  Fetcher fetcher_;
};

}  // namespace skarl2::runtime
