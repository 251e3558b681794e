/*
 * Builds a Qt text document from a page's source, lays it out at the source's width, and answers
 * questions about the result. LayOut runs the constructor, which reads the HTML and then walks its
 * fragments to note the links and load the images. Loading goes through loadResource, which also
 * gathers the web addresses whose content is not in the source. GetFacts hands these results out
 * by value, while Render, FindLinkAt and GetBounds work on the laid-out document, in its own
 * coordinates.
 */
#include "host/runtime/browser/Page.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

#include "host/runtime/browser/Images.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/extras/Extras.h"

namespace skarl2::runtime {

namespace {

constexpr qreal kPageMargin = 8;
// The time that Qt takes over a layout multiplies with each table inside another.
constexpr int kMaxTableDepth = 4;
// One budget of 67,108,864 pixels for all of a page's images; each load may use only what earlier
// ones left.
constexpr qint64 kMaxImagePixelsPerPage = 64 << 20;

// Stands for an image that is missing, in place of Qt's broken-file icon.
QImage BlankImage() {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// The depth falls by one per level: from 4 at the root, four frames inside one another reach 0 and
// pass, and a fifth reaches -1.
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
    // Cuts the range to this line. For characters 10 to 25, a line holding 0 to 20 gives 10 to 20,
    // and the next gives 20 to 25. A range that starts before the paragraph or ends after it is
    // cut likewise.
    const int from = std::max(begin, line.textStart());
    const int to = std::min(end, line.textStart() + line.textLength());
    if (from >= to) continue;
    bounds |= QRectF(QPointF(line.cursorToX(from), line.y()),
                     QPointF(line.cursorToX(to), line.y() + line.height()));
  }
  return bounds;
}

}  // namespace

std::unique_ptr<Page> Page::LayOut(PageSource source) {
  std::unique_ptr<Page> page(new Page(std::move(source)));
  // Checked before the width is set and the size asked for, so that a page nested too deep is
  // refused without the cost of that layout.
  if (page->IsTooDeep()) return nullptr;
  page->setTextWidth(page->source_.width);
  page->size();  // Lays it all out.
  return page;
}

Page::Page(PageSource source) : source_(std::move(source)) {
  setUndoRedoEnabled(false);
  setDocumentMargin(kPageMargin);
  setDefaultFont(source_.style.font);
  // Qt applies a default style sheet only to HTML set after it, so this must precede setHtml.
  setDefaultStyleSheet(QString("a { color: %1; }").arg(source_.style.link.name()));
  setHtml(source_.markup->html);
  ReadFragments();
}

bool Page::IsTooDeep() const {
  return NestsDeeperThan(*rootFrame(), kMaxTableDepth);
}

PageFacts Page::GetFacts() const {
  const QSize laidOut = size().toSize();
  // The anchors point to links inside the markup that the source refers to, so that markup must
  // outlive them.
  return {.source = source_,
          .size = {laidOut.width(), laidOut.height()},
          .anchors = anchors_,
          .missingResources = missing_};
}

const Link* Page::FindLinkAt(Point point) const {
  // The anchor's text is the link's index that Markup wrote; where there is no link it is empty,
  // which FindLink answers with null.
  return source_.markup->FindLink(documentLayout()->anchorAt(QPointF(point.x, point.y)));
}

Rect Page::GetBounds(const Anchor& anchor) const {
  QRectF bounds;
  for (QTextBlock block = findBlock(anchor.begin); block.isValid() && block.position() < anchor.end;
       block = block.next()) {
    // Lines are placed relative to their paragraph, so the bounds are moved by its origin. A link
    // that spans several lines or paragraphs gets one rectangle around them all.
    const QPointF origin = documentLayout()->blockBoundingRect(block).topLeft();
    bounds |= GetTextBounds(*block.layout(), anchor.begin - block.position(),
                            anchor.end - block.position())
                  .translated(origin);
  }
  return FromQt(bounds.toRect());
}

QImage Page::Render(Rect view, double pixelRatio) const {
  // A view of 300 by 200 at a ratio of 2 gives 600 by 400 pixels, while painting still counts in
  // the view's units. The image is null for an empty view or when memory runs out.
  QImage picture(QSize(view.wide, view.tall) * pixelRatio, QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  picture.setDevicePixelRatio(pixelRatio);
  const QBrush background = rootFrame()->frameFormat().background();
  picture.fill(background.style() == Qt::SolidPattern ? background.color()
                                                      : source_.style.background);

  QAbstractTextDocumentLayout::PaintContext context;
  context.clip = ToQt(view);
  context.palette.setColor(QPalette::Text, source_.style.text);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(-view.x, -view.y);
  documentLayout()->draw(&painter, context);
  painter.end();
  return picture;
}

void Page::OfferPrinting(const PageSource& source) {
  Extras* extras = GetExtras();
  if (!extras) return;
  PageSource paper = source;
  // Only the font carries over; the other style members return to their defaults, so the screen's
  // colours do not reach the paper.
  paper.style = {.font = source.style.font};
  extras->OfferPrinting(std::unique_ptr<Page>(new Page(std::move(paper))));
}

void Page::ReadFragments() {
  for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
    for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
      const QTextFragment fragment = piece.fragment();
      const QTextCharFormat format = fragment.charFormat();
      // Qt would ask for an image whose size is given only when drawing it.
      if (format.isImageFormat()) resource(ImageResource, QUrl(format.toImageFormat().name()));
      const Link* link = source_.markup->FindLink(format.anchorHref());
      if (!link) continue;
      // Bold text inside a link makes a fragment of its own, but with the same link, so it extends
      // the last anchor: "one " at 0 and "two" at 4 give one anchor from 0 to 7. Neighbouring
      // links with equal addresses stay apart, since each has its own entry.
      if (anchors_.empty() || anchors_.back().link != link)
        anchors_.push_back({link, fragment.position()});
      anchors_.back().end = fragment.position() + fragment.length();
    }
  }
}

QVariant Page::loadResource(int type, const QUrl& name) {
  const QUrl address = source_.address.resolved(name);
  QByteArray content;
  if (IsWebAddress(address)) {
    if (const auto found = source_.resources.find(address); found != source_.resources.end())
      content = found->second;
    else if (std::ranges::find(missing_, address) == missing_.end())
      missing_.push_back(address);
  } else if (source_.address.isLocalFile()) {
    // Capturing `content` by reference works because an address that is not on the web is answered
    // before Fetch returns. A page that is not itself a local file never gets here.
    Fetcher().Fetch(address, [&content](const QUrl&, std::optional<QByteArray> file) {
      content = file.value_or(QByteArray());
    });
  }
  // Each is kept, so that painting asks for none.
  if (type != ImageResource) {
    const QString text = QString::fromUtf8(content);
    addResource(type, name, text);
    return text;
  }
  QImage image = ReadPageImage({.content = std::move(content),
                                .address = address,
                                .mayReadFiles = address.isLocalFile(),
                                .shown = GetShownImageSize(name),
                                .maxPixels = kMaxImagePixelsPerPage - imagePixels_});
  // Counted before the blank stands in, so a failed image, whose sides are 0, uses none of the
  // budget.
  imagePixels_ += qint64{image.width()} * image.height();
  if (image.isNull()) image = BlankImage();
  // Stored under the name that was asked for, not the resolved address. That name includes any
  // size, so one vector image shown at two sizes is kept as two pictures.
  addResource(type, name, image);
  return image;
}

}  // namespace skarl2::runtime
