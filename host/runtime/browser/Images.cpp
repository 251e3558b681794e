#include "host/runtime/browser/Images.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

#include "host/runtime/browser/Fetcher.h"

namespace skarl2::runtime {

namespace {

constexpr QSize kMaxShownSize(1024, 1024);
// An image inside an image inside an image... each is read whole, so a few levels are enough.
constexpr int kDeepestImageInImage = 4;
constexpr qint64 kMostBytesNamedByAnImage = 8 << 20;
constexpr QStringView kLinkNamespace = u"http://www.w3.org/1999/xlink";
constexpr QStringView kInlineData = u"base64,";

bool IsVectorImage(QByteArray content) {
  QBuffer buffer(&content);
  buffer.open(QBuffer::ReadOnly);
  return QImageReader::imageFormat(&buffer).startsWith("svg");
}

// What a vector image names may be read, within these bounds.
struct Reach {
  bool mayReadFiles = false;
  std::vector<QString> within;  // The files of the images that are being read, outermost first.
  qint64 bytesLeft = kMostBytesNamedByAnImage;
};

std::optional<QByteArray> CleanVectorImage(const QByteArray& content, const QUrl& address,
                                           Reach& reach);

// Qt reads an <image> whose address begins so from the address itself, as this does.
std::optional<QByteArray> ReadInlineData(const QString& href) {
  if (!href.startsWith(u"data")) return std::nullopt;
  const qsizetype at = href.lastIndexOf(kInlineData);
  if (at < 0) return QByteArray();
  return QByteArray::fromBase64(href.sliced(at + kInlineData.size()).toLatin1());
}

// The content of what an <image> names, as an address that needs nothing outside it; none for an
// image that must not be shown.
std::optional<QString> ReadNamedImage(const QString& href, const QUrl& address, Reach& reach) {
  if (std::ssize(reach.within) > kDeepestImageInImage) return std::nullopt;
  QUrl from = address;
  QString file;
  std::optional<QByteArray> content = ReadInlineData(href);
  if (!content) {
    if (!reach.mayReadFiles) return std::nullopt;
    from = address.resolved(QUrl(href));
    file = FindFileOf(from);
    if (file.isEmpty() || std::ranges::find(reach.within, file) != reach.within.end())
      return std::nullopt;
    Fetcher().Fetch(from, [&content](const QUrl&, std::optional<QByteArray> read) {
      content = std::move(read);
    });
    if (!content) return std::nullopt;
  }
  reach.bytesLeft -= content->size();
  if (reach.bytesLeft < 0) return std::nullopt;
  if (IsVectorImage(*content)) {
    reach.within.push_back(file);
    content = CleanVectorImage(*content, from, reach);
    reach.within.pop_back();
    if (!content) return std::nullopt;
  }
  return QString("data:;%1%2").arg(kInlineData, QString::fromLatin1(content->toBase64()));
}

QString WriteAttribute(QStringView name, QStringView value) {
  return QString(" %1=\"%2\"").arg(name, value.toString().toHtmlEscaped());
}

// The start tag of an <image>, which names what the image shows only inline.
QString WriteImageTag(const QXmlStreamReader& xml, QStringView written, const QUrl& address,
                      Reach& reach) {
  QString tag = "<" + xml.qualifiedName().toString();
  bool declaresLinks = false;
  for (const QXmlStreamNamespaceDeclaration& space : xml.namespaceDeclarations()) {
    const QString prefix =
        space.prefix().isEmpty() ? QString("xmlns") : "xmlns:" + space.prefix().toString();
    tag += WriteAttribute(prefix, space.namespaceUri());
    declaresLinks |= space.prefix() == u"xlink";
  }
  QString href;
  for (const QXmlStreamAttribute& attribute : xml.attributes()) {
    if (attribute.name() == u"href") {
      href = attribute.value().toString();
    } else {
      tag += WriteAttribute(attribute.qualifiedName(), attribute.value());
    }
  }
  if (const std::optional<QString> inlined = ReadNamedImage(href, address, reach)) {
    if (!declaresLinks) tag += WriteAttribute(u"xmlns:xlink", kLinkNamespace);
    tag += WriteAttribute(u"xlink:href", *inlined);
  }
  return tag + (written.endsWith(u"/>") ? "/>" : ">");
}

// The image without its style sheets, and with what its <image> elements name put inline. None
// when it cannot be read, or when it declares entities, which could hide elements from this.
std::optional<QByteArray> CleanVectorImage(const QByteArray& content, const QUrl& address,
                                           Reach& reach) {
  const QString text = QString::fromUtf8(content);
  QXmlStreamReader xml(text);
  QString cleaned;
  qsizetype copied = 0;
  qsizetype tokenStart = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType type = xml.readNext();
    const qsizetype tokenEnd = xml.characterOffset();
    const QStringView written = QStringView(text).sliced(tokenStart, tokenEnd - tokenStart);
    if (type == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty()) return std::nullopt;
    const bool styleSheet = type == QXmlStreamReader::ProcessingInstruction &&
                            xml.processingInstructionTarget() == u"xml-stylesheet";
    const bool image = type == QXmlStreamReader::StartElement && xml.name() == u"image";
    if (styleSheet || image) {
      // What is replaced must be the whole token, or the rest would not read as before.
      if (!written.trimmed().startsWith('<') || !written.endsWith('>')) return std::nullopt;
      const qsizetype start = tokenStart + (written.size() - written.trimmed().size());
      cleaned += QStringView(text).sliced(copied, start - copied);
      if (image) cleaned += WriteImageTag(xml, written, address, reach);
      copied = tokenEnd;
    }
    tokenStart = tokenEnd;
  }
  if (xml.hasError()) return std::nullopt;
  cleaned += QStringView(text).sliced(copied);
  return cleaned.toUtf8();
}

}  // namespace

QImage ReadPageImage(ImageSource source) {
  QByteArray content = std::move(source.content);
  if (IsVectorImage(content)) {
    Reach reach{.mayReadFiles = source.mayReadFiles};
    reach.within.push_back(source.mayReadFiles ? FindFileOf(source.address) : QString());
    std::optional<QByteArray> cleaned = CleanVectorImage(content, source.address, reach);
    if (!cleaned) return {};
    content = std::move(*cleaned);
  }
  // A vector image is drawn at twice its shown size, which is sharp on dense screens too.
  QBuffer buffer(&content);
  QImageReader reader(&buffer);
  const QSize shown = source.shown;
  if (!shown.isEmpty()) reader.setScaledSize(shown.boundedTo(kMaxShownSize) * 2);
  const QSize size = shown.isEmpty() ? reader.size() : reader.scaledSize();
  return qint64{size.width()} * size.height() <= source.maxPixels ? reader.read() : QImage();
}

}  // namespace skarl2::runtime
