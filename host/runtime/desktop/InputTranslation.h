#pragma once

#include <optional>

#include <Qt>

#include "Interfaces/runtime/InputCodes.h"

class QKeyEvent;

// Between Qt's names for keys, buttons and cursors and ours.
namespace skarl2::runtime {

KeyCode ToKeyCode(const QKeyEvent& event);
std::optional<MouseCode> ToMouseCode(Qt::MouseButton button);
Qt::CursorShape ToCursorShape(CursorCode cursor);

}  // namespace skarl2::runtime
