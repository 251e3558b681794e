#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skarl2/controls/scripts/ScriptFunction.h"

namespace skarl2 {

// Reads UI test scripts. Keywords and names have no case.
//
//   #include common.txt
//   function LogIn { ... }
//   exec LogIn
//   wait until Dialog.OKButton is visible             // or: is enabled
//   Registry Set key="HKEY_..." value=1               // or: Registry Delete key="HKEY_..."
//   Dialog.NameEntry SetText text="user%unique%"      // a message, with its keys on one line
class ScriptParser {
 public:
  // `uniqueString` takes the place of "%unique%" in values.
  explicit ScriptParser(std::string uniqueString);

  // Looks in "testscripts" first. After a failure, the statements that were parsed whole stay.
  bool LoadScriptFile(std::string_view name);
  bool ParseScriptText(std::string_view text);
  std::vector<ScriptFunction> TakeFunctions() && { return std::move(functions_); }

 private:
  class Words;

  bool ParseBlock(std::size_t function, Words& words);
  bool ParseFunction(Words& words);
  std::optional<ScriptStatement> ParseStatement(std::string_view firstWord, Words& words) const;
  static std::optional<ScriptStatement> ParseWait(Words& words);
  KeyValuesPtr ParseMessage(Words& words) const;
  std::string SubstituteUnique(std::string_view value) const;

  std::string uniqueString_;
  std::vector<ScriptFunction> functions_;
  std::vector<std::string> openFiles_;  // In lower case, outermost first.
  int openFunctions_ = 0;
  int fileLoads_ = 0;
};

}  // namespace skarl2
