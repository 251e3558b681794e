// The runtime's own text files, as the first byte says: a language file of localised texts, each
// then looked up and formatted with the file's own texts as its arguments; or a scheme of colours,
// fonts, borders and images, each then looked up by every name that the file holds, and drawn.

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <QImage>

#include "Interfaces/Text.h"
#include "Interfaces/runtime/IImage.h"
#include "Interfaces/runtime/IScheme.h"
#include "fuzz/ReadOnlyFiles.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/drawing/Canvas.h"
#include "host/runtime/schemes/Scheme.h"
#include "host/runtime/system/Localize.h"
#include "skarl2/controls/data/KeyValues.h"

namespace {

using skarl2::runtime::Runtime;

// Every file has the text of the input.
class OneText final : public ReadOnlyFiles {
 public:
  std::string text;

  std::optional<std::string> ReadFile(std::string_view, std::string_view) const override {
    return text;
  }
};

// Every name and value of the text, which the reader may take for a token, colour, font or border.
std::vector<std::string> Words(std::string_view text) {
  skarl2::KeyValues tree("words");
  tree.LoadFromText(text);
  std::vector<std::string> words;
  std::vector<const skarl2::KeyValues*> open = {&tree};
  while (!open.empty()) {
    const skarl2::KeyValues* node = open.back();
    open.pop_back();
    words.push_back(node->GetName());
    if (const auto value = node->ViewString()) words.emplace_back(*value);
    for (const skarl2::KeyValues& child : node->SubKeys())
      open.push_back(&child);
  }
  return words;
}

void LookUpTexts(skarl2::runtime::Localize& texts, const std::vector<std::string>& words) {
  skarl2::KeyValues variables("variables");
  for (const std::string& word : words)
    variables.SetString(word.substr(0, word.find('/')), word);
  for (const std::string& word : words) {
    const auto found = texts.FindToken(word);
    const skarl2::StringIndex index = texts.FindIndex(word);
    (void)texts.GetNameByIndex(index);
    const std::u16string wide = text::ToWide(word);
    (void)texts.ConstructString(found.value_or(wide), {wide, u"%s1", u""});
    (void)texts.ConstructStringWithVariables(index, variables);
  }
}

void LookUpScheme(Runtime& runtime, skarl2::runtime::Scheme& scheme,
                  const std::vector<std::string>& words) {
  constexpr skarl2::Rect kArea = {0, 0, 64, 48};
  QImage target(kArea.wide, kArea.tall, QImage::Format_RGB32);
  runtime.canvas.Begin(target, {0, 0, 0, 255}, kArea);
  runtime.canvas.Push({.panel = skarl2::RuntimePanel{1}, .origin = {}, .clip = kArea});
  for (const std::string& word : words) {
    (void)scheme.GetColor(word, {});
    (void)scheme.GetSettingString(word);
    (void)scheme.GetFont(word, /*proportional=*/word.size() % 2);
    if (skarl2::IBorder* border = scheme.GetBorder(word)) border->Paint(kArea);
    if (skarl2::IImage* image = runtime.schemes.GetImage(word, /*filtered=*/false)) {
      image->SetSize(kArea.wide, kArea.tall);
      image->Paint();
    }
  }
  runtime.canvas.Pop();
  runtime.canvas.End();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static OneText files;
  static Runtime& runtime = []() -> Runtime& {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    Runtime& made = Runtime::Get();
    made.desktop.Connect();
    made.fileSystem = &files;
    return made;
  }();
  if (size == 0) return 0;
  files.text.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> words = Words(files.text);
  if (data[0] % 2) {
    const skarl2::runtime::SchemeParts parts = {runtime.fileSystem, runtime.journal, runtime.fonts,
                                                runtime.canvas,     runtime.tree,    runtime.links};
    skarl2::runtime::Scheme scheme(parts, runtime.schemes, "resource/Scheme.res", "fuzz");
    if (scheme.Load()) LookUpScheme(runtime, scheme, words);
  } else {
    skarl2::runtime::Localize texts(runtime.journal, runtime.system);
    texts.AddFile(files, "resource/tovek_%language%.txt");
    LookUpTexts(texts, words);
  }
  return 0;
}
