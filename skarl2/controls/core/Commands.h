#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "Interfaces/Text.h"

namespace skarl2 {

// One of a panel's commands: the name that a layout gives a button, compared without regard to
// case, and what the panel does for it. A class keeps its commands in one table of its own,
//
//   const Command<CJoinGameDialog> CJoinGameDialog::kCommands[] = {
//       {"FlushCache", [](CJoinGameDialog& dialog) { dialog.FlushCache(); }},
//   };
//
//   void CJoinGameDialog::OnCommand(std::string_view command) {
//     if (!RunCommand(*this, kCommands, command)) Frame::OnCommand(command);
//   }
//
//   const ClassCommands& CJoinGameDialog::GetCommands() const {
//     static const ClassCommands commands(kCommands, Frame::GetCommands());
//     return commands;
//   }
//
// and hands the rest to its base. What no table and no base takes reaches `Panel::OnCommand`,
// which writes it to the debug log.
template <typename PanelClass>
struct Command {
  std::string_view name;
  void (*run)(PanelClass& panel);
};

// The names of a class's commands, chained to its base's, so that a check can tell whether a
// window takes what its layout asks of it.
class ClassCommands {
 public:
  ClassCommands() = default;
  template <typename PanelClass, std::size_t size>
  ClassCommands(const Command<PanelClass> (&table)[size], const ClassCommands& base)
      : base_(&base) {
    for (const Command<PanelClass>& entry : table)
      names_.push_back(entry.name);
  }

  // For a class that takes its commands in code: a name that ends in ':' stands for a verb, such
  // as "Open:" for "Open:Games".
  ClassCommands(std::initializer_list<std::string_view> names, const ClassCommands& base)
      : base_(&base), names_(names) {}

  // Whether the class or one of its bases has a command of that name.
  bool Takes(std::string_view command) const {
    for (const ClassCommands* commands = this; commands; commands = commands->base_) {
      for (std::string_view name : commands->names_) {
        if (name.ends_with(':') ? text::StartsWithNoCase(command, name)
                                : text::EqualsNoCase(name, command)) {
          return true;
        }
      }
    }
    return false;
  }

 private:
  const ClassCommands* base_ = nullptr;
  std::vector<std::string_view> names_;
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
