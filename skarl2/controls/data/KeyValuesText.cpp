// The text form of a KeyValues tree:
//
//   "Root"
//   {
//     "key"    "value"   // A comment.
//     "Section"
//     {
//     }
//   }

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/DamagedFile.h"
#include "host/os/Folders.h"
#include "host/os/Paths.h"
#include "skarl2/controls/data/CharacterSet.h"
#include "skarl2/controls/data/KeyValues.h"
#include "skarl2/controls/data/KeyValuesSystem.h"

namespace skarl2 {
namespace {

std::string_view BeforeNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Reads one root section, as far as the text makes sense.
class Reader {
 public:
  Reader(std::string_view text, std::size_t maxTokenBytes)
      : rest_(BeforeNul(text)), maxTokenBytes_(maxTokenBytes) {}

  // False when the text held less than a whole section. A blank text holds an empty one.
  bool ReadRoot(KeyValues& root) {
    if (const auto name = ReadToken()) {
      root.SetName(name->text);
    } else if (rest_.empty()) {
      root.SetName({});
      return true;
    }
    const auto opener = ReadToken();
    if (opener && !opener->hasEscape && opener->text.starts_with('{')) {
      ReadSection(root, 0);
    } else {
      Damaged();
    }
    return whole_;
  }

 private:
  struct Token {
    std::string text;
    bool hasEscape = false;
    std::vector<std::size_t> escapedSlashes;  // Offsets of the "\/" in the text, in order.

    bool IsBrace(std::string_view brace) const { return !hasEscape && text == brace; }
  };

  // The names that a key's path steps through. An escaped '/' belongs to a name; as in a path, a
  // '/' at the end adds no name, so "/" alone is the empty name.
  static std::vector<std::string> PathNames(const Token& key) {
    std::vector<std::string> names(1);
    auto escaped = key.escapedSlashes.begin();
    for (std::size_t i = 0; i < key.text.size(); ++i) {
      const bool isEscaped = escaped != key.escapedSlashes.end() && *escaped == i;
      if (isEscaped) ++escaped;
      if (key.text[i] == '/' && !isEscaped) {
        names.emplace_back();
      } else {
        names.back() += key.text[i];
      }
    }
    if (names.size() > 1 && names.back().empty()) names.pop_back();
    return names;
  }

  void ReadSection(KeyValues& section, std::ptrdiff_t depth) {
    while (const auto name = ReadToken()) {
      if (name->IsBrace("}")) return;
      if (name->text.empty()) return Damaged();
      const std::vector<std::string> path = PathNames(*name);
      const auto keyDepth = depth + static_cast<std::ptrdiff_t>(path.size());
      if (keyDepth > KeyValues::kMaxDepth) {
        rest_ = {};
        return Damaged();
      }
      KeyValues* key = &section;
      for (const std::string& step : path) {
        key = FindOrAddChild(*key, step);
      }
      const auto value = ReadToken();
      if (!value || value->IsBrace("}")) return Damaged();
      if (value->IsBrace("{")) {
        ReadSection(*key, keyDepth);
      } else {
        key->SetString({}, value->text);
      }
    }
    Damaged();  // The text has ended, or makes no sense from here.
  }

  void Damaged() { whole_ = false; }

  // As KeyValues::FindOrAddChild, through an index of each section's children: a file may give a
  // section many thousands of keys.
  KeyValues* FindOrAddChild(KeyValues& parent, std::string_view name) {
    auto [place, isNew] = children_.try_emplace(&parent);
    ChildIndex& index = place->second;
    if (isNew) {
      for (KeyValues& child : parent.SubKeys()) {
        index.try_emplace(child.GetNameSymbol(), &child);
      }
    }
    const KeySymbol symbol = ProcessKeyValuesSystem().InternName(name).symbol;
    if (const auto found = index.find(symbol); found != index.end()) return found->second;
    KeyValues* child = parent.AddSubKey(std::make_unique<KeyValues>(name));
    index.emplace(symbol, child);
    return child;
  }

  // Nothing at the end of the text, and for a bare word that begins outside ASCII.
  std::optional<Token> ReadToken() {
    SkipBlanksAndComments();
    if (rest_.empty()) return std::nullopt;
    Token token;
    if (rest_.starts_with("/\"")) token.text += Take();
    if (rest_.starts_with('"')) {
      ReadQuoted(token);
    } else {
      ReadBare(token);
      if (token.text.empty()) return std::nullopt;
    }
    const std::size_t fits = text::Truncate(token.text, maxTokenBytes_).size();
    if (fits < token.text.size()) Damaged();
    token.text.resize(fits);
    return token;
  }

  void SkipBlanksAndComments() {
    while (!rest_.empty()) {
      if (rest_.starts_with("//")) {
        rest_.remove_prefix(std::min(rest_.find('\n'), rest_.size()));
      } else if (kWhiteSpace.Contains(rest_.front())) {
        Take();
      } else {
        return;
      }
    }
  }

  void ReadQuoted(Token& token) {
    Take();
    while (!rest_.empty()) {
      const char c = Take();
      if (c == '"') return;
      if (c != '\\') {
        token.text += c;
      } else if (!rest_.empty()) {
        const char escaped = Take();
        if (escaped == '/') token.escapedSlashes.push_back(token.text.size());
        token.text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        token.hasEscape = true;
      }
    }
  }

  void ReadBare(Token& token) {
    while (!rest_.empty()) {
      const char c = Take();
      if (kWhiteSpace.Contains(c) || !IsAscii(c)) return;
      token.text += c;
    }
  }

  char Take() {
    const char c = rest_.front();
    rest_.remove_prefix(1);
    return c;
  }

  using ChildIndex = std::unordered_map<KeySymbol, KeyValues*>;

  std::string_view rest_;
  std::size_t maxTokenBytes_;
  std::unordered_map<const KeyValues*, ChildIndex> children_;
  bool whole_ = true;
};

// `escapes` are the characters besides the quote and the backslash that get a backslash.
std::string Quote(std::string_view text, std::string_view escapes = {}) {
  std::string quoted = text == "{" || text == "}" ? "\"\\" : "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\' || escapes.find(c) != escapes.npos) quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// A '/' in a name is escaped, so that it does not read back as a path.
std::string QuoteName(const KeyValues& node, int depth) {
  const std::string_view name = BeforeNul(node.GetName());
  // An empty name would end the enclosing section. The path "/" leads to the same key.
  if (name.empty() && depth > 0) return Quote("/");
  return Quote(name, depth > 0 ? "/" : "");
}

// False when the key is left out.
bool WriteValue(const KeyValues& key, int depth, std::string& out) {
  const KeyValuesType type = key.GetDataType();
  if (type == KeyValuesType::kPointer) return false;
  const std::string value = key.PeekString();
  if (value.empty() && type != KeyValuesType::kWideString) return false;
  out.append(depth, '\t').append(QuoteName(key, depth)).append("\t\t");
  out.append(Quote(BeforeNul(value))).append("\n");
  return true;
}

// Below the root, a section of which nothing is written is left out too, as it would read back
// as an empty key and be left out at the next save.
bool WriteSection(const KeyValues& section, int depth, std::string& out) {
  const std::size_t start = out.size();
  out.append(depth, '\t').append(QuoteName(section, depth)).append("\n");
  out.append(depth, '\t').append("{\n");
  bool wroteEntry = false;
  for (const KeyValues& child : section.SubKeys()) {
    const bool wrote = child.GetFirstSubKey() ? WriteSection(child, depth + 1, out)
                                              : WriteValue(child, depth + 1, out);
    wroteEntry = wroteEntry || wrote;
  }
  if (!wroteEntry && depth > 0) {
    out.resize(start);
    return false;
  }
  out.append(depth, '\t').append("}\n");
  return true;
}

}  // namespace

bool KeyValues::LoadFromText(std::string_view text, std::size_t maxTokenBytes) {
  return Reader(text, maxTokenBytes).ReadRoot(*this);
}

std::string KeyValues::SaveToText() const {
  std::string text;
  WriteSection(*this, 0, text);
  return text;
}

bool KeyValues::LoadFromFile(IFileSystem& files, std::string_view name, std::string_view pathId) {
  for (;;) {
    const std::optional<std::string> text = files.ReadFile(name, pathId);
    if (!text) return false;
    const std::optional<std::string> path = files.GetLocalPath(name, pathId);
    // The client's own files cannot be mended, so they are read as far as they go.
    if (KeyValues(GetName()).LoadFromText(*text) || !path ||
        !os::IsInsideFolder(*path, os::DataFolder())) {
      LoadFromText(*text);
      return true;
    }
    const std::optional<std::filesystem::path> kept = os::SetAsideDamagedFile(*path);
    if (!kept) {
      LoadFromText(*text);
      return true;
    }
    os::TellOfDamagedFile("The file " + *path,
                          files.FileExists(name, pathId) ? "so Tovek uses the one it came with"
                                                         : "so Tovek starts without it",
                          *kept);
  }
}

bool KeyValues::SaveToFile(IFileSystem& files, std::string_view name,
                           std::string_view pathId) const {
  return files.WriteFile(name, SaveToText() + '\0', pathId);
}

}  // namespace skarl2
