#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QUrl>

namespace skarl2::runtime {

// What the picture of a page's image is made from.
struct ImageSource {
  QByteArray content;
  QUrl address;  // Where the content came from, which its own references are relative to.
  // A page from disk may name files, so its images may too; one from the web names none.
  bool mayReadFiles = false;
  QSize shown;  // Empty for the image's own size.
  qint64 maxPixels = 0;
};

// Null when the image cannot be read or would be too big. A vector image reads no file by itself:
// what it names is read here, where no image is read again inside itself, and put into it.
QImage ReadPageImage(ImageSource source);

}  // namespace skarl2::runtime
