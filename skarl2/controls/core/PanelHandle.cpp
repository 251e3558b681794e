#include "skarl2/controls/core/PanelHandle.h"

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

void PanelHandle::SetPanel(const Panel* panel) {
  SetRuntimePanel(panel ? panel->GetRuntimePanel() : kNoPanel);
}

void PanelHandle::SetRuntimePanel(RuntimePanel panel) {
  serial_ = panel ? GetSkarl()->PanelToHandle(panel) : SerialHandle::kNone;
}

Panel* PanelHandle::GetPanel() const {
  return Panel::FromRuntimePanel(GetRuntimePanel());
}

RuntimePanel PanelHandle::GetRuntimePanel() const {
  return serial_ == SerialHandle::kNone ? kNoPanel : GetSkarl()->HandleToPanel(serial_);
}

}  // namespace skarl2
