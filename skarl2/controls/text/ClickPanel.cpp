/*
 * Paints nothing itself and turns a left press into a signal that carries the stored start index.
 */
#include "skarl2/controls/text/ClickPanel.h"

#include "skarl2/controls/core/Messages.h"

namespace skarl2 {

ClickPanel::ClickPanel(Panel* parent) : Panel(parent) {
  // The parent hears the signal from the start, so its creator need not register it.
  AddActionSignalTarget(parent);
  SetCursor(CursorCode::kHand);
  SetPaintBackgroundEnabled(false);
  SetPaintEnabled(false);
  SetPaintBorderEnabled(false);
}

const ClassMessageMap& ClickPanel::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap("ClickPanel", Panel::GetMessageMap());
  return map;
}

void ClickPanel::OnMousePressed(MouseCode code) {
  if (code == MouseCode::kLeft)
    PostActionSignal(MakeKeyValues(msg::kClickPanel, key::kIndex, startIndex_));
}

}  // namespace skarl2
