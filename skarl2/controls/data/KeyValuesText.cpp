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
#include <optional>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "host/os/DamagedFile.h"
#include "host/os/Folders.h"
#include "host/os/Paths.h"
#include "skarl2/controls/data/CharacterSet.h"
#include "skarl2/controls/data/KeyValues.h"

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

    bool IsBrace(std::string_view brace) const { return !hasEscape && text == brace; }
  };

  void ReadSection(KeyValues& section, std::ptrdiff_t depth) {
    while (const auto name = ReadToken()) {
      if (name->IsBrace("}")) return;
      if (name->text.empty()) return Damaged();
      const auto keyDepth = depth + 1 + std::count(name->text.begin(), name->text.end(), '/');
      if (keyDepth > KeyValues::kMaxDepth) {
        rest_ = {};
        return Damaged();
      }
      KeyValues& key = *section.FindKey(name->text, /*create=*/true);
      const auto value = ReadToken();
      if (!value || value->IsBrace("}")) return Damaged();
      if (value->IsBrace("{")) {
        ReadSection(key, keyDepth);
      } else {
        key.SetString({}, value->text);
      }
    }
    Damaged();  // The text has ended, or makes no sense from here.
  }

  void Damaged() { whole_ = false; }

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

  std::string_view rest_;
  std::size_t maxTokenBytes_;
  bool whole_ = true;
};

std::string Quote(std::string_view text) {
  std::string quoted = text == "{" || text == "}" ? "\"\\" : "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string QuoteName(const KeyValues& node, int depth) {
  const std::string_view name = BeforeNul(node.GetName());
  // An empty name would end the enclosing section. The path "/" leads to the same key.
  return Quote(name.empty() && depth > 0 ? "/" : name);
}

void WriteValue(const KeyValues& key, int depth, std::string& out) {
  const KeyValuesType type = key.GetDataType();
  if (type == KeyValuesType::kPointer) return;
  const std::string value = key.PeekString();
  if (value.empty() && type != KeyValuesType::kWideString) return;
  out.append(depth, '\t').append(QuoteName(key, depth)).append("\t\t");
  out.append(Quote(BeforeNul(value))).append("\n");
}

void WriteSection(const KeyValues& section, int depth, std::string& out) {
  out.append(depth, '\t').append(QuoteName(section, depth)).append("\n");
  out.append(depth, '\t').append("{\n");
  for (const KeyValues& child : section.SubKeys()) {
    if (child.GetFirstSubKey()) {
      WriteSection(child, depth + 1, out);
    } else {
      WriteValue(child, depth + 1, out);
    }
  }
  out.append(depth, '\t').append("}\n");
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
