#include "tests/TovekUI/shell/gallery/CommandFaults.h"

#include "skarl2/controls/buttons/Button.h"
#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/data/KeyValues.h"

namespace test {
namespace {

using skarl2::Panel;

// A button's command reaches the container that it signals, whose class may hand it on to its
// own container, as a wizard's page does to the wizard.
bool IsTaken(const Panel& button, std::string_view command) {
  for (const Panel* container = button.GetParent(); container; container = container->GetParent()) {
    if (container->GetCommands().Takes(command)) return true;
  }
  return false;
}

void Collect(Panel& panel, std::vector<std::string>& faults) {
  if (!panel.IsVisible()) return;
  if (auto* button = dynamic_cast<skarl2::Button*>(&panel)) {
    skarl2::KeyValues settings("button");
    button->GetSettings(settings);
    const std::string command = settings.GetString("command");
    if (!command.empty() && !command.starts_with("url ") && !IsTaken(*button, command)) {
      faults.push_back(std::string(button->GetName()) + " sends \"" + command +
                       "\", which no class of its containers takes");
    }
  }
  for (Panel* child : panel.GetChildren())
    Collect(*child, faults);
}

}  // namespace

std::vector<std::string> FindCommandFaults(Panel& window) {
  std::vector<std::string> faults;
  Collect(window, faults);
  return faults;
}

}  // namespace test
