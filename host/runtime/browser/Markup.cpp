/*
 * Rewrites a page's HTML with regular expressions before Qt reads it, and keeps beside it what the
 * rewriting takes out. The constructor first writes image sizes into addresses, then works on that
 * text alone, replacing each link's address with an index into `links`. FindLink and
 * GetShownImageSize later turn those marks back into a link and a size.
 */
#include "host/runtime/browser/Markup.h"

#include <algorithm>
#include <map>
#include <mutex>

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace skarl2::runtime {

namespace {

// Each is compiled once, since that costs far more than a match. Pages are read on several threads.
QRegularExpression Pattern(const QString& pattern) {
  static std::mutex mutex;
  static std::map<QString, QRegularExpression> known;
  const std::lock_guard lock(mutex);
  // The expression is built only when the key is new. The copy returned shares its data with the
  // one in the map, so callers can match after the lock is released.
  return known.try_emplace(pattern, pattern, QRegularExpression::CaseInsensitiveOption)
      .first->second;
}

// Giving up at a second "<" keeps the search through unclosed tags linear.
QRegularExpression TagPattern(const QString& name) {
  // The space after the name keeps "a" from matching <abbr>, and quoted values may hold "<" or
  // ">".
  return Pattern("<" + name + R"(\s(?:"[^"]*+"|'[^']*+'|[^'"<>])*+>)");
}

QRegularExpression AttributePattern(const QString& name) {
  // The "(?|" group numbers its alternatives alike, so group 1 is the value whether it was in
  // double quotes, single quotes or none.
  return Pattern(R"(\s)" + name + R"x(\s*=\s*(?|"([^"]*)"|'([^']*)'|([^\s>]+)))x");
}

QString GetAttribute(const QString& tag, const QString& name) {
  const QString value = AttributePattern(name).match(tag).captured(1).trimmed();
  return value.contains('&') ? QTextDocumentFragment::fromHtml(value).toPlainText() : value;
}

bool CallsPrint(const QString& script) {
  return script.contains(Pattern(R"(\bprint\s*\()"));
}

Link ReadLink(const QString& tag) {
  const QString address = GetAttribute(tag, "href");
  const bool isScript = address.startsWith("javascript:", Qt::CaseInsensitive);
  return {.address = isScript ? QString() : address,
          .target = GetAttribute(tag, "target"),
          .prints = (isScript && CallsPrint(address)) || CallsPrint(GetAttribute(tag, "onclick"))};
}

// Qt asks for an image by its address alone, so the size that it will have goes into that.
QString WithImageSizes(const QString& source) {
  QString html;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& tag : TagPattern("img").globalMatch(source)) {
    const QRegularExpressionMatch address = AttributePattern("src").match(tag.captured());
    const int wide = GetAttribute(tag.captured(), "width").toInt();
    const int tall = GetAttribute(tag.captured(), "height").toInt();
    // A missing size, or one such as "50%", converts to 0, and the tag stays as it was.
    if (wide <= 0 || tall <= 0 || !address.captured(1).endsWith(".svg")) continue;
    // The match ran on the tag alone, so its offset is added to the tag's: src="a.svg" with width
    // 40 and height 20 becomes "a.svg#40x20".
    const qsizetype end = tag.capturedStart() + address.capturedEnd(1);
    html += QStringView(source).sliced(copied, end - copied);
    html += QString("#%1x%2").arg(wide).arg(tall);
    copied = end;
  }
  return html += QStringView(source).sliced(copied);
}

}  // namespace

QSize GetShownImageSize(const QUrl& address) {
  const QStringList sides = address.fragment().split('x');
  return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

Markup::Markup(const QString& page) {
  const QString source = WithImageSizes(page);
  printsOnLoad = CallsPrint(GetAttribute(TagPattern("body").match(source).captured(), "onload"));
  const QRegularExpression href = AttributePattern("href");
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& tag : TagPattern("a").globalMatch(source)) {
    if (!tag.captured().contains(href)) continue;
    html += QStringView(source).sliced(copied, tag.capturedStart() - copied);
    // Must come before the push below, while the size of `links` is still the index that this link
    // will get.
    html += tag.captured().replace(href, QString(" href=\"%1\"").arg(links.size()));
    copied = tag.capturedEnd();
    links.push_back(ReadLink(tag.captured()));
  }
  html += QStringView(source).sliced(copied);
}

const Link* Markup::FindLink(const QString& anchor) const {
  bool isNumber = false;
  const std::size_t position = anchor.toUInt(&isNumber);
  // The pointer leads into `links`, so it holds only while this markup lives and its links stay
  // unchanged.
  return isNumber && position < links.size() ? &links[position] : nullptr;
}

}  // namespace skarl2::runtime
