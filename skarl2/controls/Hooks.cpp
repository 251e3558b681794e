// Ties the base of the toolkit to the controls above it. `core/` and `layout/` know nothing of the
// text controls, the factory or the editor, and reach them through the makers registered here,
// before any panel exists. Every module that links the toolkit links this file whole.

#include <memory>

#include "skarl2/controls/core/Tooltip.h"
#include "skarl2/controls/editor/BuildModeDialog.h"
#include "skarl2/controls/factory/ControlFactory.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/text/TooltipWindow.h"

namespace skarl2 {
namespace {

std::unique_ptr<Panel> MakeBuildModeDialog(BuildGroup& group) {
  return std::make_unique<BuildModeDialog>(group);
}

const bool registered = [] {
  SetTooltipWindowMaker(&MakeTooltipWindow);
  SetControlMaker(&CreateControl);
  SetBuildModeDialogMaker(&MakeBuildModeDialog);
  return true;
}();

}  // namespace
}  // namespace skarl2
