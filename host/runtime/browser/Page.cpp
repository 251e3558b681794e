#include "host/runtime/browser/Page.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QXmlStreamReader>

#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/extras/Extras.h"

namespace skarl2::runtime {

namespace {

constexpr qreal kPageMargin = 8;
// The time that Qt takes over a layout multiplies with each table inside another.
constexpr int kMaxTableDepth = 8;
constexpr qint64 kMaxImagePixelsPerPage = 64 << 20;

// Stands for an image that is missing, in place of Qt's broken-file icon.
QImage BlankImage() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// Qt would open whatever file a vector image names in an <image> element.
bool MayNameFiles(QByteArray content) {
  QBuffer buffer(&content);
  buffer.open(QBuffer::ReadOnly);
  if (!QImageReader::imageFormat(&buffer).startsWith("svg")) return false;
  QXmlStreamReader xml(content);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"image") return true;
  }
  return xml.hasError();
}

// A vector image is drawn at twice its shown size, which is sharp on dense screens too.
QImage ReadImage(QByteArray content, QSize shown, qint64 maxPixels) {
  constexpr QSize kMaxShownSize(1024, 1024);
  QBuffer buffer(&content);
  QImageReader reader(&buffer);
  if (!shown.isEmpty()) reader.setScaledSize(shown.boundedTo(kMaxShownSize) * 2);
  const QSize size = shown.isEmpty() ? reader.size() : reader.scaledSize();
  return qint64{size.width()} * size.height() <= maxPixels ? reader.read() : QImage();
}

bool NestsDeeperThan(const QTextFrame& frame, int depth) {
  return depth < 0 || std::ranges::any_of(frame.childFrames(), [depth](const QTextFrame* child) {
           return NestsDeeperThan(*child, depth - 1);
         });
}

// What the characters from `begin` up to `end` cover of a paragraph.
QRectF GetTextBounds(const QTextLayout& paragraph, int begin, int end) {
  QRectF bounds;
  for (int index = 0; index < paragraph.lineCount(); ++index) {
    const QTextLine line = paragraph.lineAt(index);
    const int from = std::max(begin, line.textStart());
    const int to = std::min(end, line.textStart() + line.textLength());
    if (from >= to) continue;
    bounds |= QRectF(QPointF(line.cursorToX(from), line.y()),
                     QPointF(line.cursorToX(to), line.y() + line.height()));
  }
  return bounds;
}

}  // namespace

Page::Page(const QUrl& address, const QString& source, const PageStyle& style)
    : address_(address), style_(style), markup_(source) {
  setUndoRedoEnabled(false);
  setDocumentMargin(kPageMargin);
  setDefaultFont(style.font);
  setDefaultStyleSheet(QString("a { color: %1; }").arg(style.link.name()));
  ReadMarkup();
}

bool Page::IsTooDeep() const {
  return NestsDeeperThan(*rootFrame(), kMaxTableDepth);
}

const Link* Page::FindLinkAt(Point point) const {
  return markup_.FindLink(documentLayout()->anchorAt(QPointF(point.x, point.y)));
}

Rect Page::GetBounds(const Anchor& anchor) const {
  QRectF bounds;
  for (QTextBlock block = findBlock(anchor.begin); block.isValid() && block.position() < anchor.end;
       block = block.next()) {
    const QPointF origin = documentLayout()->blockBoundingRect(block).topLeft();
    bounds |= GetTextBounds(*block.layout(), anchor.begin - block.position(),
                            anchor.end - block.position())
                  .translated(origin);
  }
  return FromQt(bounds.toRect());
}

bool Page::TakeArrivals() {
  if (!std::exchange(arrivals_, false)) return false;
  ReadMarkup();
  return true;
}

QImage Page::Render(Rect view, double pixelRatio) const {
  QImage picture(QSize(view.wide, view.tall) * pixelRatio, QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.setDevicePixelRatio(pixelRatio);
  const QBrush background = rootFrame()->frameFormat().background();
  picture.fill(background.style() == Qt::SolidPattern ? background.color() : style_.background);

  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = ToQt(view);
  context.palette.setColor(QPalette::Text, style_.text);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(-view.x, -view.y);
  documentLayout()->draw(&painter, context);
  painter.end();
  return picture;
}

void Page::OfferPrinting() const {
  Extras* extras = GetExtras();
  if (!extras) return;
  auto onPaper = std::make_unique<Page>(address_, markup_.html, PageStyle{.font = style_.font});
  for (const auto& [name, content] : resources_)
    onPaper->resources_[name] = content;
  extras->OfferPrinting(std::move(onPaper));
}

void Page::ReadMarkup() {
  setHtml(markup_.html);
  anchors_.clear();
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
      const QTextFragment fragment = piece.fragment();
      const Link* link = markup_.FindLink(fragment.charFormat().anchorHref());
      if (!link) continue;
      if (anchors_.empty() || anchors_.back().link != link)
        anchors_.push_back({link, fragment.position()});
      anchors_.back().end = fragment.position() + fragment.length();
    }
  }
}

QVariant Page::loadResource(int type, const QUrl& name) {
  const QUrl address = address_.resolved(name);
  const auto [entry, added] = resources_.try_emplace(address);
  if (added && (IsWebAddress(address) || address_.isLocalFile())) {
    QByteArray& slot = entry->second;
    fetcher_.Fetch(address, [this, &slot](const QUrl& from, std::optional<QByteArray> content) {
      slot = content.value_or(QByteArray());
      arrivals_ |= content && IsWebAddress(from);
    });
  }
  if (type != ImageResource) return QString::fromUtf8(entry->second);
  if (IsWebAddress(address) && MayNameFiles(entry->second)) return BlankImage();
  const QImage image =
      ReadImage(entry->second, GetShownImageSize(name), kMaxImagePixelsPerPage - imagePixels_);
  if (image.isNull()) return BlankImage();
  imagePixels_ += qint64{image.width()} * image.height();
  addResource(type, name, image);
  return image;
}

}  // namespace skarl2::runtime
