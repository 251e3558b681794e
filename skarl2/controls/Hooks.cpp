// Ties the base of the toolkit to the controls above it. `core/` and `layout/` know nothing of the
// text controls, the factory, the editor or the boxes, and reach them through what is registered
// here, before any panel exists. Every module that links the toolkit links this file whole.

#include <memory>

#include "Interfaces/Text.h"
#include "skarl2/controls/core/OpenAddress.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/core/Tooltip.h"
#include "skarl2/controls/editor/BuildModeDialog.h"
#include "skarl2/controls/factory/ControlFactory.h"
#include "skarl2/controls/layout/EditablePanel.h"
#include "skarl2/controls/text/TooltipWindow.h"
#include "skarl2/controls/windows/MessageBox.h"

namespace skarl2 {
namespace {

std::unique_ptr<Panel> MakeBuildModeDialog(BuildGroup& group) {
  return std::make_unique<BuildModeDialog>(group);
}

void ShowNothingOpened(std::string_view target) {
  const std::u16string shown = text::ToWide(target);
  (new MessageBox(Localize("#Skarl_NothingOpened_Title"),
                  Localize("#Skarl_NothingOpened_Info", {shown})))
      ->DoModal();
}

const bool registered = [] {
  SetTooltipWindowMaker(&MakeTooltipWindow);
  SetControlMaker(&CreateControl);
  SetBuildModeDialogMaker(&MakeBuildModeDialog);
  SetNothingOpenedReporter(&ShowNothingOpened);
  return true;
}();

}  // namespace
}  // namespace skarl2
