#include "host/runtime/browser/Markup.h"

#include <algorithm>
#include <map>

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace skarl2::runtime {

namespace {

// Beyond these, reading and laying out a page can take minutes, and looking at it holds up frames.
constexpr qsizetype kMostCharacters = 2 << 20;
constexpr qsizetype kMostTextCharacters = 256 << 10;
constexpr qsizetype kMostTags = 20'000;
// Qt's reader takes time that grows with the square of the depth.
constexpr qsizetype kMostOpenElements = 256;
// Qt lays out a word that does not fit on a line in time that grows with the square of its length.
constexpr int kLongestUnbrokenRun = 256;
constexpr int kLongestEntity = 32;
constexpr QChar kBreakOpportunity(0x200B);

// Elements that need no end tag, or whose end tag may be left out, so that they never nest deeply.
const QStringList kElementsWithoutEnd = {
    "area",  "base",  "br",    "col",  "colgroup", "dd",     "dt",    "embed", "hr",
    "img",   "input", "li",    "link", "meta",     "option", "p",     "param", "source",
    "tbody", "td",    "tfoot", "th",   "thead",    "tr",     "track", "wbr"};
// Elements whose content is not text to lay out.
const QStringList kRawTextElements = {"script", "style", "textarea", "title", "xmp"};

bool IsSpace(QChar character) {
  return character == ' ' || character == '\t' || character == '\n' || character == '\r' ||
         character == '\f';
}

QString GetTagName(QStringView afterBracket) {
  qsizetype length = 0;
  while (length < afterBracket.size() && afterBracket[length].isLetterOrNumber())
    ++length;
  return afterBracket.first(length).toString().toLower();
}

// Each is compiled once, since that costs far more than a match.
QRegularExpression Pattern(const QString& pattern) {
  static std::map<QString, QRegularExpression> known;
  return known.try_emplace(pattern, pattern, QRegularExpression::CaseInsensitiveOption)
      .first->second;
}

// Giving up at a second "<" keeps the search through unclosed tags linear.
QRegularExpression TagPattern(const QString& name) {
  return Pattern("<" + name + R"(\s(?:"[^"]*+"|'[^']*+'|[^'"<>])*+>)");
}

QRegularExpression AttributePattern(const QString& name) {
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
    if (wide <= 0 || tall <= 0 || !address.captured(1).endsWith(".svg")) continue;
    const qsizetype end = tag.capturedStart() + address.capturedEnd(1);
    html += QStringView(source).sliced(copied, end - copied);
    html += QString("#%1x%2").arg(wide).arg(tall);
    copied = end;
  }
  return html += QStringView(source).sliced(copied);
}

}  // namespace

std::optional<QString> PrepareForLayout(const QString& page) {
  if (page.size() > kMostCharacters || page.count('<') > kMostTags) return std::nullopt;
  QString prepared;
  prepared.reserve(page.size() + page.size() / kLongestUnbrokenRun + 1);
  std::vector<QString> open;
  qsizetype text = 0;
  int run = 0;
  int entity = 0;  // The characters of an entity reference so far.
  for (qsizetype next = 0; next < page.size();) {
    const QChar character = page[next];
    if (character != '<') {
      if (++text > kMostTextCharacters) return std::nullopt;
      prepared += character;
      ++next;
      if (IsSpace(character)) {
        run = entity = 0;
        continue;
      }
      const bool continuesEntity = character.isLetterOrNumber() || character == '#';
      entity = character == '&' ? 1 : (entity > 0 && continuesEntity ? entity + 1 : 0);
      if (entity > kLongestEntity) entity = 0;
      if (++run >= kLongestUnbrokenRun && entity == 0 && !character.isHighSurrogate()) {
        prepared += kBreakOpportunity;
        run = 0;
      }
      continue;
    }
    run = entity = 0;
    const bool isComment = QStringView(page).sliced(next).startsWith(u"<!--");
    const qsizetype close = isComment ? page.indexOf("-->", next) : page.indexOf('>', next);
    const qsizetype end = close < 0 ? page.size() : close + (isComment ? 3 : 1);
    const QStringView tag = QStringView(page).sliced(next, end - next);
    prepared += tag;
    next = end;
    if (isComment) continue;
    const bool isEnd = tag.startsWith(u"</");
    const QString name = GetTagName(tag.sliced(isEnd ? 2 : 1));
    if (name.isEmpty()) continue;
    if (isEnd) {
      const auto opened = std::find(open.rbegin(), open.rend(), name);
      if (opened != open.rend()) open.erase(std::prev(opened.base()), open.end());
    } else if (kRawTextElements.contains(name)) {
      const qsizetype contentEnd = page.indexOf("</" + name, next, Qt::CaseInsensitive);
      const qsizetype copied = contentEnd < 0 ? page.size() : contentEnd;
      prepared += QStringView(page).sliced(next, copied - next);
      next = copied;
    } else if (!kElementsWithoutEnd.contains(name) && !tag.endsWith(u"/>")) {
      open.push_back(name);
      if (std::ssize(open) > kMostOpenElements) return std::nullopt;
    }
  }
  return prepared;
}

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
    html += tag.captured().replace(href, QString(" href=\"%1\"").arg(links.size()));
    copied = tag.capturedEnd();
    links.push_back(ReadLink(tag.captured()));
  }
  html += QStringView(source).sliced(copied);
}

const Link* Markup::FindLink(const QString& anchor) const {
  bool isNumber = false;
  const std::size_t position = anchor.toUInt(&isNumber);
  return isNumber && position < links.size() ? &links[position] : nullptr;
}

}  // namespace skarl2::runtime
