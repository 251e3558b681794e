#pragma once

#include <vector>

#include <QString>

namespace skarl2::runtime {

struct Link {
  QString address;
  QString target;
  bool prints = false;
};

// A page's HTML, and what Qt's reader would drop of it: the targets of links, and the one script
// that we honour, a call of `print()` on a link or when the page has loaded.
struct Markup {
  explicit Markup(const QString& source = {});

  // The link behind an anchor of the laid-out page; null for none.
  const Link* FindLink(const QString& anchor) const;

  QString html;  // Each link's address is its position in `links`.
  std::vector<Link> links;
  bool printsOnLoad = false;
};

}  // namespace skarl2::runtime
