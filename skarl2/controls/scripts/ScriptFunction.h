#pragma once

#include <string>
#include <vector>

#include "skarl2/controls/data/KeyValues.h"

// The parsed form of a UI test script.
namespace skarl2 {

enum class ScriptStatementKind { kMessage, kWaitUntilVisible, kWaitUntilEnabled, kRegistry, kExec };

struct ScriptStatement {
  ScriptStatementKind kind = ScriptStatementKind::kMessage;
  std::string name;      // The target's path, or the function that is called.
  KeyValuesPtr message;  // Of a message or registry statement.
  std::string text;      // As it was written.
};

struct ScriptFunction {
  std::string name;
  std::vector<ScriptStatement> statements;
};

// The function that holds the statements outside all others, and that a run starts in.
inline constexpr std::size_t kMainFunction = 0;

}  // namespace skarl2
