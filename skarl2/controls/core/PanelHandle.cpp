/*
 * Keeps a panel as the runtime's serial handle and looks it up again at each use, so a stored
 * handle never holds a raw pointer.
 */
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

// Keeps the order of the handles, and two handles to one panel give it twice.
std::vector<Panel*> LivingPanels(std::span<const PanelHandle> handles) {
  std::vector<Panel*> panels;
  for (const PanelHandle& handle : handles) {
    if (Panel* panel = handle.GetPanel()) panels.push_back(panel);
  }
  return panels;
}

}  // namespace skarl2
