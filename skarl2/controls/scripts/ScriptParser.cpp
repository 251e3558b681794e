#include "skarl2/controls/scripts/ScriptParser.h"

#include <algorithm>
#include <utility>

#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/data/ParseToken.h"

namespace skarl2 {
namespace {

constexpr CharacterSet kBreaks("{}()'=");
constexpr std::string_view kUniqueMark = "%unique%";
constexpr std::size_t kMaxWordLength = 511;
constexpr int kMaxFunctionNesting = 64;
// Files read for one script, counting each include: a few includes of includes multiply fast.
constexpr int kMaxFileLoads = 1000;

}  // namespace

// The words of a text that are still to be read.
class ScriptParser::Words {
 public:
  explicit Words(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> Next() {
    const std::optional<ParsedToken> token = ParseToken(rest_, kBreaks);
    if (!token) return std::nullopt;
    lastStart_ = token->text.data() - (token->quoted ? 1 : 0);
    rest_ = token->rest;
    return token->text;
  }

  bool NextIs(std::string_view keyword) { return text::EqualsNoCase(Next().value_or(""), keyword); }

  bool LineGoesOn() const {
    const std::string_view line = rest_.substr(0, rest_.find('\n'));
    return std::ranges::any_of(line.substr(0, line.find("//")), text::IsLetterOrDigit);
  }

  // The ends of the word read last, with its quotes.
  const char* LastStart() const { return lastStart_; }
  const char* LastEnd() const { return rest_.data(); }

 private:
  std::string_view rest_;
  const char* lastStart_ = nullptr;
};

ScriptParser::ScriptParser(std::string uniqueString) : uniqueString_(std::move(uniqueString)) {
  functions_.push_back({"Main"});
}

bool ScriptParser::LoadScriptFile(std::string_view name) {
  std::string foldedName = text::ToLower(name);
  if (std::ranges::count(openFiles_, foldedName) > 0) return false;
  if (fileLoads_ == kMaxFileLoads) {
    Error("Script file %.*s not loaded: a script reads at most %d files\n",
          static_cast<int>(name.size()), name.data(), kMaxFileLoads);
    return false;
  }
  ++fileLoads_;
  const std::string path = "testscripts/" + std::string(name);
  std::optional<std::string> script = GetFileSystem()->ReadFile(path);
  if (!script) script = GetFileSystem()->ReadFile(name);
  if (!script) {
    Error("Couldn't find script file %s\n", path.c_str());
    return false;
  }
  openFiles_.push_back(std::move(foldedName));
  const bool parsed = ParseScriptText(*script);
  openFiles_.pop_back();
  return parsed;
}

bool ScriptParser::ParseScriptText(std::string_view text) {
  Words words(text);
  return ParseBlock(kMainFunction, words);
}

bool ScriptParser::ParseBlock(std::size_t function, Words& words) {
  for (;;) {
    const std::string_view word = words.Next().value_or("");
    if (word.empty() || word.front() == '}') return true;
    if (text::EqualsNoCase(word, "#include")) {
      if (!LoadScriptFile(words.Next().value_or(""))) return false;
    } else if (text::EqualsNoCase(word, "function")) {
      if (!ParseFunction(words)) return false;
    } else {
      const char* start = words.LastStart();
      std::optional<ScriptStatement> statement = ParseStatement(word, words);
      if (!statement) return false;
      statement->text.assign(start, words.LastEnd());
      functions_[function].statements.push_back(std::move(*statement));
    }
  }
}

bool ScriptParser::ParseFunction(Words& words) {
  if (openFunctions_ == kMaxFunctionNesting) return false;
  functions_.push_back({std::string(words.Next().value_or(""))});
  words.Next();  // The opening brace.
  ++openFunctions_;
  const bool parsed = ParseBlock(functions_.size() - 1, words);
  --openFunctions_;
  return parsed;
}

std::optional<ScriptStatement> ScriptParser::ParseStatement(std::string_view firstWord,
                                                            Words& words) const {
  using enum ScriptStatementKind;
  if (text::EqualsNoCase(firstWord, "wait")) return ParseWait(words);
  if (text::EqualsNoCase(firstWord, "exec")) {
    const std::optional<std::string_view> name = words.Next();
    if (!name) return std::nullopt;
    return ScriptStatement{kExec, std::string(*name)};
  }
  KeyValuesPtr message = ParseMessage(words);
  if (!message) return std::nullopt;
  return ScriptStatement{text::EqualsNoCase(firstWord, "Registry") ? kRegistry : kMessage,
                         std::string(firstWord), std::move(message)};
}

std::optional<ScriptStatement> ScriptParser::ParseWait(Words& words) {
  using enum ScriptStatementKind;
  if (!words.NextIs("until")) return std::nullopt;
  const std::string target(words.Next().value_or(""));
  if (!words.NextIs("is")) return std::nullopt;
  const std::string_view state = words.Next().value_or("");
  if (text::EqualsNoCase(state, "visible")) return ScriptStatement{kWaitUntilVisible, target};
  if (text::EqualsNoCase(state, "enabled")) return ScriptStatement{kWaitUntilEnabled, target};
  return std::nullopt;
}

KeyValuesPtr ScriptParser::ParseMessage(Words& words) const {
  const std::optional<std::string_view> name = words.Next();
  if (!name) return nullptr;
  KeyValuesPtr message = MakeKeyValues(*name);
  while (words.LineGoesOn()) {
    const std::string_view key = words.Next().value_or("");
    if (key.empty() || !words.NextIs("=")) return nullptr;
    const std::optional<std::string_view> value = words.Next();
    if (!value) return nullptr;
    message->SetString(text::Truncate(key, kMaxWordLength),
                       text::Truncate(SubstituteUnique(*value), kMaxWordLength));
  }
  return message;
}

std::string ScriptParser::SubstituteUnique(std::string_view value) const {
  std::string result;
  while (!value.empty()) {
    const bool atMark = text::StartsWithNoCase(value, kUniqueMark);
    result += atMark ? uniqueString_ : value.substr(0, 1);
    value.remove_prefix(atMark ? kUniqueMark.size() : 1);
  }
  return result;
}

}  // namespace skarl2
