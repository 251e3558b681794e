#include "host/runtime/browser/Page.h"

#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextFrame>

#include "host/runtime/drawing/Conversions.h"

namespace skarl2::runtime {

namespace {

constexpr qreal kPageMargin = 8;

// Stands for an image that is missing, in place of Qt's broken-file icon.
QImage BlankImage() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// A vector image is drawn at twice its shown size, which is sharp on dense screens too.
QImage ReadImage(QByteArray content, QSize shown) {
  constexpr QSize kMaxShownSize(1024, 1024);
  QBuffer buffer(&content);
  QImageReader reader(&buffer);
  if (!shown.isEmpty()) reader.setScaledSize(shown.boundedTo(kMaxShownSize) * 2);
  return reader.read();
}

}  // namespace

Page::Page(const QUrl& address, const QString& source, const PageStyle& style)
    : address_(address), style_(style), markup_(source) {
  setUndoRedoEnabled(false);
  setDocumentMargin(kPageMargin);
  setDefaultFont(style.font);
  setDefaultStyleSheet(QString("a { color: %1; }").arg(style.link.name()));
  setHtml(markup_.html);
}

const Link* Page::FindLinkAt(Point point) const {
  return markup_.FindLink(documentLayout()->anchorAt(QPointF(point.x, point.y)));
}

bool Page::TakeArrivals() {
  if (!std::exchange(arrivals_, false)) return false;
  setHtml(markup_.html);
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
  auto* dialog = new QPrintDialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The window that asked for it may come to the front again, and must not bury it.
  dialog->setModal(true);
  dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* onPaper = new Page(address_, markup_.html, {.font = style_.font});
  onPaper->setParent(dialog);
  for (const auto& [name, content] : resources_)
    onPaper->resources_[name] = content;
  QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), onPaper,
                   [onPaper](QPrinter* printer) { onPaper->print(printer); });
  dialog->show();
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
  const QImage image = ReadImage(entry->second, GetShownImageSize(name));
  if (image.isNull()) return BlankImage();
  addResource(type, name, image);
  return image;
}

}  // namespace skarl2::runtime
