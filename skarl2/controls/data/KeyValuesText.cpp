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
#include <utility>
#include <vector>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/files/DamagedFile.h"
#include "skarl2/controls/data/CharacterSet.h"
#include "skarl2/controls/data/KeyValues.h"
#include "skarl2/controls/data/KeyValuesSystem.h"

namespace skarl2 {
namespace {

std::string_view BeforeNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// What an editor may write before the text to say that it is UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuationIn(char c, unsigned char low, unsigned char high) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 letter outside ASCII at the start of the text, or 0.
std::size_t LetterOutsideAscii(std::string_view text) {
  constexpr unsigned char kLow = 0x80, kHigh = 0xBF;
  const auto lead = static_cast<unsigned char>(text.front());
  std::size_t length = 0;
  unsigned char secondLow = kLow, secondHigh = kHigh;  // Leaving out long forms and surrogates.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  }
  if (length == 0 || text.size() < length) return 0;
  if (!IsContinuationIn(text[1], secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuationIn(text[i], kLow, kHigh)) return 0;
  }
  return length;
}

// Reads one root section, as far as the text makes sense.
class Reader {
 public:
  Reader(std::string_view text, std::size_t maxTokenBytes)
      : rest_(BeforeNul(text)), maxTokenBytes_(maxTokenBytes) {}

  // False when the text held less than a whole section. A blank text holds an empty one. What
  // the reader keeps of a section as it goes, a long token cut or a section nested too deep left
  // out, is still whole.
  bool ReadRoot(KeyValues& root) {
    SkipByteOrderMark();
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

  // Whether the text holds no token at all.
  bool IsBlank() {
    SkipByteOrderMark();
    SkipBlanksAndComments();
    return rest_.empty();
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
        SkipValue();
        continue;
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

  // Reads past a key's value, and past every section nested in it.
  void SkipValue() {
    std::size_t open = 0;
    do {
      const auto token = ReadToken();
      if (!token) return Damaged();
      if (token->IsBrace("{")) {
        ++open;
      } else if (token->IsBrace("}")) {
        if (open == 0) return Damaged();  // The key had no value.
        --open;
      }
    } while (open > 0);
  }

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

  // Nothing at the end of the text, and for a bare word that begins with a byte outside ASCII
  // that is no letter.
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
    token.text.resize(text::Truncate(token.text, maxTokenBytes_).size());
    return token;
  }

  void SkipByteOrderMark() {
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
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

  // A letter outside ASCII belongs to the word; any other byte outside ASCII ends it, and is
  // dropped.
  void ReadBare(Token& token) {
    while (!rest_.empty()) {
      if (!IsAscii(rest_.front())) {
        const std::size_t letter = LetterOutsideAscii(rest_);
        if (letter == 0) {
          Take();
          return;
        }
        token.text += rest_.substr(0, letter);
        rest_.remove_prefix(letter);
        continue;
      }
      const char c = Take();
      if (kWhiteSpace.Contains(c)) return;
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

bool IsBlankText(std::string_view text) {
  return Reader(text, KeyValues::kMaxTokenBytes).IsBlank();
}

DamagedFilePolicy& CurrentPolicy() {
  static DamagedFilePolicy policy;
  return policy;
}

// Writes a tree as text, and notes whether the reader would read all of it back as it is.
class Writer {
 public:
  std::string text;
  bool readsBackWhole = true;

  // Below the root, a section of which nothing is written is left out too, as it would read back
  // as an empty key and be left out at the next save.
  bool WriteSection(const KeyValues& section, int depth) {
    const std::size_t start = text.size();
    text.append(depth, '\t').append(QuoteName(section, depth)).append("\n");
    text.append(depth, '\t').append("{\n");
    bool wroteEntry = false;
    for (const KeyValues& child : section.SubKeys()) {
      const bool wrote =
          child.GetFirstSubKey() ? WriteSection(child, depth + 1) : WriteValue(child, depth + 1);
      wroteEntry = wroteEntry || wrote;
    }
    if (!wroteEntry && depth > 0) {
      text.resize(start);
      return false;
    }
    text.append(depth, '\t').append("}\n");
    if (depth > KeyValues::kMaxDepth) readsBackWhole = false;
    return true;
  }

 private:
  // False when the key is left out.
  bool WriteValue(const KeyValues& key, int depth) {
    const KeyValuesType type = key.GetDataType();
    if (type == KeyValuesType::kPointer) return false;
    const std::string value = key.PeekString();
    if (value.empty() && type != KeyValuesType::kWideString) return false;
    const std::string_view written = BeforeNul(value);
    text.append(depth, '\t').append(QuoteName(key, depth)).append("\t\t");
    text.append(Quote(written)).append("\n");
    if (depth > KeyValues::kMaxDepth || written.size() > KeyValues::kMaxTokenBytes)
      readsBackWhole = false;
    return true;
  }

  // A '/' in a name is escaped, so that it does not read back as a path.
  std::string QuoteName(const KeyValues& node, int depth) {
    const std::string_view name = BeforeNul(node.GetName());
    if (name.size() > KeyValues::kMaxTokenBytes) readsBackWhole = false;
    // An empty name would end the enclosing section. The path "/" leads to the same key.
    if (name.empty() && depth > 0) return Quote("/");
    return Quote(name, depth > 0 ? "/" : "");
  }
};

}  // namespace

bool KeyValues::LoadFromText(std::string_view text, std::size_t maxTokenBytes) {
  return Reader(text, maxTokenBytes).ReadRoot(*this);
}

std::string KeyValues::SaveToText() const {
  Writer writer;
  writer.WriteSection(*this, 0);
  return writer.text;
}

bool KeyValues::ReadsBackWhole() const {
  Writer writer;
  writer.WriteSection(*this, 0);
  return writer.readsBackWhole;
}

bool KeyValues::LoadFromFile(IFileSystem& files, std::string_view name, std::string_view pathId,
                             const IsSound& isSound) {
  for (;;) {
    const std::optional<std::string> text = files.ReadFile(name, pathId);
    if (!text) return false;
    KeyValues read(GetName());
    if (read.LoadFromText(*text) && !IsBlankText(*text) && (!isSound || isSound(read))) {
      LoadFromText(*text);
      return true;
    }
    const std::optional<std::string> path = files.GetLocalPath(name, pathId);
    const DamagedFilePolicy& policy = CurrentPolicy();
    const std::optional<std::filesystem::path> kept =
        path && policy.maySetAside && policy.maySetAside(*path) ? os::SetAsideDamagedFile(*path)
                                                                : std::nullopt;
    if (!kept) {
      LoadFromText(*text);
      return true;
    }
    os::TellOfDamagedFile({.file = *path,
                           .outcome = files.FileExists(name, pathId)
                                          ? os::DamagedFileOutcome::kUsesTheNextOne
                                          : os::DamagedFileOutcome::kGoesWithout,
                           .kept = *kept});
  }
}

bool KeyValues::SaveToFile(IFileSystem& files, std::string_view name,
                           std::string_view pathId) const {
  Writer writer;
  writer.WriteSection(*this, 0);
  return writer.readsBackWhole && files.WriteFile(name, writer.text + '\0', pathId);
}

DamagedFilePolicy SetDamagedFilePolicy(DamagedFilePolicy policy) {
  return std::exchange(CurrentPolicy(), std::move(policy));
}

}  // namespace skarl2
