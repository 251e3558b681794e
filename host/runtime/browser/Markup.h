#pragma once

#include <optional>
#include <vector>

#include <QSize>
#include <QString>
#include <QUrl>

namespace skarl2::runtime {

struct Link {
  QString address;
  QString target;
  bool prints = false;
};

// A page's HTML, and what Qt's reader would drop of it: the targets of links, and the one script
// that we honour, a call of `print()` on a link or when the page has loaded.
struct Markup {
  explicit Markup(const QString& page = {});

  // The link behind an anchor of the laid-out page; null for none.
  const Link* FindLink(const QString& anchor) const;

  QString html;  // Each link's address is its position in `links`.
  std::vector<Link> links;
  bool printsOnLoad = false;
};

// The size at which `Markup::html` shows the vector image of that address; empty for other images.
QSize GetShownImageSize(const QUrl& address);

}  // namespace skarl2::runtime
