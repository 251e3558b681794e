#pragma once

#include <optional>

#include <QString>

namespace skarl2::runtime {

// The page as Qt is to read it: with a place to break in every long run of text or images, and
// without the content of scripts. None when Qt would build more elements, text, style or nesting
// of it than it can read and lay out in about a second.
std::optional<QString> PrepareForLayout(const QString& page);

}  // namespace skarl2::runtime
