// Noticing that the language or the set of caches has changed since the last run.

#include <cstdint>
#include <utility>

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/RegistryValue.h"

namespace {

constexpr char kPreviousLanguage[] = "PrevLang";
constexpr char kKnownCachesHash[] = "KnownCachesHash";
constexpr std::size_t kMinLanguageLength = 2;

// Swaps a with z, b with y and so on, so it also undoes itself.
std::string MirrorLetters(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>('z' - (c - 'a'));
  }
  return name;
}

}  // namespace

int CTovekDoc::GetCachesHash() const {
  std::uint32_t hash = 0;
  for (const CAppRecord& app : apps_)
    hash = hash * 2 + app.GetAppId();
  return static_cast<int>(hash);
}

void CTovekDoc::SaveLanguageState() {
  const std::string language = GetLanguage();
  for (CGameInfo& game : games_)
    game.RefreshLanguageDependencies(language);
  ClientValue(kPreviousLanguage).SetString(MirrorLetters(text::ToLower(GetLanguage())));
  ClientValue(kKnownCachesHash).SetInt(GetCachesHash());
}

void CTovekDoc::CheckLanguageState() {
  const std::string previous =
      MirrorLetters(ClientValue(kPreviousLanguage).GetString().value_or(""));
  if (previous.size() < kMinLanguageLength || !text::EqualsNoCase(previous, GetLanguage()) ||
      ClientValue(kKnownCachesHash).GetInt() != GetCachesHash()) {
    SaveLanguageState();
  }
}

void CTovekDoc::SaveStateIfChanged() {
  if (std::exchange(languageChanged_, false)) SaveLanguageState();
}
