#pragma once

#include <cstddef>
#include <string_view>

#include "Interfaces/Text.h"

namespace skarl2 {

// One of a panel's commands: the name that a layout gives a button, compared without regard to
// case, and what the panel does for it. A class keeps its commands in one table,
//
//   static constexpr Command<CJoinGameDialog> kCommands[] = {
//       {"FlushCache", [](CJoinGameDialog& dialog) { dialog.FlushCache(); }},
//   };
//   if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
//
// and hands the rest to its base. What no table and no base takes reaches `Panel::OnCommand`,
// which writes it to the debug log.
template <typename PanelClass>
struct Command {
  std::string_view name;
  void (*run)(PanelClass& panel);
};

// False when the table has no command of that name.
template <typename PanelClass, std::size_t size>
bool RunCommand(PanelClass& panel, const Command<PanelClass> (&table)[size],
                std::string_view command) {
  for (const Command<PanelClass>& entry : table) {
    if (!text::EqualsNoCase(entry.name, command)) continue;
    entry.run(panel);
    return true;
  }
  return false;
}

}  // namespace skarl2
