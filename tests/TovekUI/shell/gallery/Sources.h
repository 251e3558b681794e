#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "Interfaces/Text.h"

// Reading the source tree.
namespace test {

// Tokens and paths match in any letter case.
using Names = std::set<std::string, text::LessNoCase>;

// Every layout, by its path inside content/.
Names FindLayoutFiles();
// The commands that the layouts give their buttons.
Names FindLayoutCommands();

// What stands between double quotes in the files with one of these extensions.
Names FindQuotedTexts(std::initializer_list<std::string_view> folders,
                      std::initializer_list<std::string_view> extensions);
// The same, of the code that the client is built from.
Names FindStringLiterals();

// The tokens of the English text files, without their "#".
Names FindEnglishTokens();

// Those of `names` that `known` lacks.
Names Without(Names names, const Names& known);

}  // namespace test
