/*
 * Rebuilds colours, rectangles and text as Qt's types, and rectangles back again, by position and
 * size; text is passed with its length, so a view needs no terminating zero, and the QString owns
 * its copy.
 */
#pragma once

#include <string_view>

#include <QColor>
#include <QRect>
#include <QString>

#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"

// Between our plain values and Qt's.
namespace skarl2::runtime {

inline QColor ToQt(Color color) {
  return {color.r, color.g, color.b, color.a};
}

inline QRect ToQt(Rect rect) {
  return {rect.x, rect.y, rect.wide, rect.tall};
}

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), std::ssize(text));
}

inline QString ToQt(std::u16string_view text) {
  return QStringView(text.data(), std::ssize(text)).toString();
}

inline Rect FromQt(const QRect& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace skarl2::runtime
