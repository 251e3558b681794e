#include <algorithm>
#include <cctype>

#include "skarl2/controls/windows/MessageBox.h"
#include "tests/TovekUI/shell/gallery/Sources.h"
#include "tests/support/client/ClientTest.h"

namespace test {
namespace {

using testing::IsEmpty;

Names FindContentTexts() {
  return FindQuotedTexts({"content"}, {".res", ".qdf"});
}

// The texts that look like "#Some_Token", without the "#".
Names TokensAmong(const Names& texts) {
  Names tokens;
  for (const std::string& quoted : texts) {
    const auto isWordCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    const auto isHexDigit = [](unsigned char c) { return std::isxdigit(c); };
    if (!quoted.starts_with('#')) continue;
    const std::string name = quoted.substr(1);
    if (std::ranges::all_of(name, isWordCharacter) && !std::ranges::all_of(name, isHexDigit)) {
      tokens.insert(name);
    }
  }
  return tokens;
}

// Code names a token whole, or adds a digit to a stem, or joins two pieces at an "_".
bool IsNamed(const std::string& token, const Names& texts) {
  const auto has = [&](const std::string& name) {
    return texts.contains(name) || texts.contains('#' + name);
  };
  const std::size_t joint = token.rfind('_');
  if (joint == token.npos) return has(token);
  return has(token) || (std::isdigit(token.back()) && has(token.substr(0, token.size() - 1))) ||
         (has(token.substr(0, joint + 1)) && has(token.substr(joint + 1))) ||
         (has(token.substr(joint)) && IsNamed(token.substr(0, joint), texts));
}

TEST(TextsTest, EveryTokenHasAnEnglishTextAndEveryTextIsUsed) {
  Names texts = FindStringLiterals();
  texts.merge(FindContentTexts());
  Names english = FindEnglishTokens();

  // The progress bar builds these from four pieces, and has a test for each form.
  for (Names* names : {&texts, &english})
    std::erase_if(*names, [](auto& name) { return name.find("skarl_TimeLeft") != name.npos; });
  texts.erase("#include");  // Of the key-value files.

  Names missing = Without(TokensAmong(texts), english);
  std::erase_if(missing, [&](const std::string& stem) {
    return stem.ends_with('_') || english.contains(stem + '1');
  });
  EXPECT_THAT(missing, IsEmpty());

  std::erase_if(english, [&](const std::string& token) { return IsNamed(token, texts); });
  EXPECT_THAT(english, IsEmpty());
}

TEST(TextsTest, EveryLayoutThatTheCodeNamesExists) {
  Names named = FindStringLiterals();
  std::erase_if(named, [](const std::string& path) {
    const bool isWholePath = path.find('/') != path.npos && path.find('%') == path.npos;
    return !isWholePath || !path.ends_with(".res");
  });
  named.erase("Resource/PellinScheme.res");
  named.erase("Tovek/Cached/TovekGamesDialog.res");  // Only a key of the saved window places.
  ASSERT_FALSE(named.empty());
  EXPECT_THAT(Without(named, FindLayoutFiles()), IsEmpty());
}

class BoxTextsTest : public LoggedOutClientTest {
 protected:
  BoxTextsTest() : LoggedOutClientTest(Fonts::kReal) {}
};

// A box wraps only what is too wide for the screen, so a text brings its own line breaks.
TEST_F(BoxTextsTest, WhatTheCodeCanPutInABoxIsNarrowEnoughToRead) {
  constexpr int kWidestBox = 560;
  const Names forWrappingLabels = {
      "Tovek_ChangePasswordSuccessful",          "Tovek_ChangeSecretQuestionSuccessful",
      "Tovek_DecryptingTovekCaches_Label",       "Tovek_ValidatingTovekCaches_Label",
      "Tovek_GameProperties_AlwaysUpToDateInfo", "Tovek_GameProperties_NeverUpdateInfo",
      "Tovek_Install_WillConvertExistingFiles",  "Tovek_RefreshLogin_InfoTicketExpired",
      "TovekUI_ConversionCompleteInfoFailed",    "TovekUI_ConvertExistingInfo",
      "TovekUI_ForgottenPasswordSentEmailEmail", "TovekUI_WelcomeCreatingAccount_Failed",
      "TovekUI_CreateAccount_Print_NotWritten",  "TovekUI_WelcomeCreatingAccount_NotLoggedIn",
  };
  const Names english = FindEnglishTokens();
  const Names inLayouts = TokensAmong(FindContentTexts());
  for (const std::string& token :
       Without(Without(TokensAmong(FindStringLiterals()), inLayouts), forWrappingLabels)) {
    if (!english.contains(token)) continue;
    auto box = std::make_unique<skarl2::MessageBox>("", '#' + token);
    box->PerformApplySchemeSettings();
    EXPECT_LE(box->GetWide(), kWidestBox) << token;
  }
}

// A command is named in the code of the class that takes it, whole or, for a verb such as
// "Open:Games", up to its colon. What no code names would leave a button that does nothing.
TEST(TextsTest, EveryCommandOfALayoutIsNamedInTheCode) {
  const Names literals = FindStringLiterals();
  Names unnamed;
  for (const std::string& command : FindLayoutCommands()) {
    const std::size_t colon = command.find(':');
    if (!literals.contains(command.substr(0, colon == command.npos ? colon : colon + 1))) {
      unnamed.insert(command);
    }
  }
  EXPECT_THAT(unnamed, IsEmpty());
}

}  // namespace
}  // namespace test
