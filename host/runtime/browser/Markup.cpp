#include "host/runtime/browser/Markup.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace skarl2::runtime {

namespace {

QRegularExpression Pattern(const QString& pattern) {
  return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

QRegularExpression TagPattern(const QString& name) {
  return Pattern("<" + name + R"(\s(?:"[^"]*+"|'[^']*+'|[^'">])*+>)");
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

}  // namespace

Markup::Markup(const QString& source) {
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
