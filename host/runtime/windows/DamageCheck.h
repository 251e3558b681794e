#pragma once

#include <optional>
#include <string>

#include <QImage>

#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"

namespace skarl2::runtime {

class PanelTree;

// With TOVEK_CHECK_DAMAGE set, every paint of a window's damage is followed by a paint of the
// whole window into a second picture, and the two must agree. A difference is reported on stderr
// and ends the process, unless the variable is "report".
enum class DamageCheck { kOff, kReport, kFail };

// Read once.
DamageCheck GetDamageCheck();

// The first rows in which the pictures differ, and so much of them as differs; in the pixels of
// the window, not of the pictures. None when they agree.
std::optional<Rect> FindFirstDifference(const QImage& painted, const QImage& expected);

// Names the window and the panels that cover the point, from the outermost.
std::string DescribeDifference(const PanelTree& tree, RuntimePanel popup, Rect wrong);

}  // namespace skarl2::runtime
