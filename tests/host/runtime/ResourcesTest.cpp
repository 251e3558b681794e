/*
 * Checks how the toolkit's scheme manager, localizer and system interface treat small resource
 * files that the tests write themselves. Each test gets its interfaces from the global getters and
 * compares what they answer with the text it has written. The reload tests keep a border or a
 * string index from before the files change and use it again afterwards.
 */
#include "Interfaces/filesystem/IFileSystem.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;

using ResourcesTest = ToolkitTest;

TEST_F(ResourcesTest, SchemeEntriesMayNameEachOtherAndBordersSurviveAReload) {
  constexpr Color kFallback = {9, 9, 9, 9};
  WriteFile("look.res", R"(Scheme {
    Colors { Ink "1 2 3" Veil "4 5 6 7" Pair "1 2" }
    BaseSettings { Ink Veil  Menu { Text Ink  Hot "menu/text" }  Egg Hen  Hen Egg }
    Fonts { Body { name Inter size 13 }  Caption Body }
    Borders { Thin { color Ink inset "1 2 3 4" }  Same Thin  Circle Circle }
  })");
  ISchemeManager& schemes = *GetSchemeManager();
  EXPECT_EQ(schemes.LoadSchemeFromFile("absent.res", "Absent"), kNoScheme);
  schemes.LoadSchemeFromFile("look.res", "Look");
  IScheme& scheme = *schemes.GetIScheme(schemes.GetScheme("look"));
  EXPECT_NE(&scheme, schemes.GetIScheme(schemes.GetDefaultScheme()));

  // Hot leads to menu/text and that to Ink, which gives 1 2 3 with alpha filled in as 255. Asked
  // for directly, Ink is the base setting that names Veil, hence 4 5 6 7.
  EXPECT_EQ(scheme.GetColor("MENU/Hot", kFallback), (Color{1, 2, 3, 255}));
  EXPECT_EQ(scheme.GetColor("Ink", kFallback), (Color{4, 5, 6, 7}));
  // Egg and Hen name each other, so the lookup has to stop and give the fallback.
  EXPECT_EQ(scheme.GetColor("Egg", kFallback), kFallback);
  EXPECT_EQ(scheme.GetColor("Pair", kFallback), kFallback);  // Two numbers make no colour.
  EXPECT_NE(scheme.GetFont("Caption"), kNoFont);
  EXPECT_EQ(scheme.GetBorder("Circle"), nullptr);
  // The reference is kept across the reload, which must therefore change this border in place.
  // Same starts as another name for Thin and then gets an inset of its own.
  const IBorder& border = *scheme.GetBorder("same");
  EXPECT_EQ(border.GetInset(), (Inset{1, 2, 3, 4}));

  WriteFile("look.res", R"(Scheme { Borders { Same { inset "5 5 5 5" } } })");
  schemes.ReloadSchemes();
  EXPECT_EQ(border.GetInset(), (Inset{5, 5, 5, 5}));
}

TEST_F(ResourcesTest, ATranslationFallsBackToEnglish) {
  WriteFile("words_english.txt", R"(lang { Tokens { Yes "Yes" No "No" } })");
  WriteFile("words_french.txt", R"(lang { Tokens { yes "Ça va" } })");
  ILocalize& localize = *GetLocalize();
  EXPECT_FALSE(localize.AddFile(*GetFileSystem(), "absent_%language%.txt"));
  ASSERT_TRUE(localize.AddFile(*GetFileSystem(), "words_%language%.txt"));
  // Taken while English is in use; the same index must lead to the French text after the reload.
  const StringIndex yes = localize.FindIndex("#YES");

  GetSystem()->SetRegistryString(R"(HKEY_CURRENT_USER\Software\Quarn\Tovek\Language)", "french");
  localize.ReloadFiles(*GetFileSystem());
  EXPECT_EQ(localize.GetValueByIndex(yes), u"Ça va");
  EXPECT_EQ(localize.FindToken("no"), u"No");
  EXPECT_EQ(localize.FindToken("#Maybe"), std::nullopt);
}

TEST_F(ResourcesTest, ALanguageFileMayHoldLongTextsAndBeginWithAByteOrderMark) {
  // The escape \xBF ends before the l, which is no hexadecimal digit.
  WriteFile("long.txt", "\xEF\xBB\xBFlang { Tokens { Terms " + std::string(2000, 'x') + " } }");
  ASSERT_TRUE(GetLocalize()->AddFile(*GetFileSystem(), "long.txt"));
  EXPECT_EQ(GetLocalize()->FindToken("Terms"), std::u16string(2000, u'x'));
}

TEST_F(ResourcesTest, PlacesAreFilledOnceAndOtherPercentSignsStay) {
  ILocalize& localize = *GetLocalize();
  // %s2 becomes the text %s1, which isn't filled again. %s3 has no argument and vanishes, while
  // the lone % and the %s without a number stay.
  EXPECT_EQ(localize.ConstructString(u"%s2: %s1% %s3%s", {u"5", u"%s1"}), u"%s1: 5% %s");
  localize.AddString("Text", u"10% of %game% is %size%%, %absent%%");
  // The value of game is itself %size% and stays so. An unknown name leaves nothing, so %absent%%
  // ends as a single %.
  EXPECT_EQ(localize.ConstructStringWithVariables(localize.FindIndex("Text"),
                                                  *MakeKeyValues("v", "game", "%size%", "size", 7)),
            u"10% of %size% is 7%, %");
}

TEST_F(ResourcesTest, TheUserConfigurationOutlivesAShutdown) {
  GetSystem()->GetUserConfigFileData("Games", 0)->SetInt("xpos", 1);
  GetSystem()->GetUserConfigFileData("Games", 7)->SetInt("xpos", 2);
  GetSkarl()->Shutdown();
  EXPECT_EQ(GetSystem()->GetUserConfigFileData("Games", 0), nullptr);

  GetSkarl()->Init(std::array{FileSystemFactory()});
  // After a shutdown the file has to be named again before its data can be had.
  GetSystem()->SetUserConfigFile("DialogConfig.qdf", "CONFIG");
  EXPECT_EQ(GetSystem()->GetUserConfigFileData("Games", 0)->GetInt("xpos"), 1);
  EXPECT_EQ(GetSystem()->GetUserConfigFileData("Games", 7)->GetInt("xpos"), 2);
}

TEST_F(ResourcesTest, AModifiedShortcutKeepsItsIcon) {
  const std::string file = HomeFolder() / "My Game.lnk";
  EXPECT_FALSE(GetSystem()->ModifyShortcut(file, {"/new"}));
  ASSERT_TRUE(GetSystem()->CreateShortcut(file, {"/old", "-a", "/", "/icon.svg"}));
  // No icon is given here, so the one from the creation must remain.
  ASSERT_TRUE(GetSystem()->ModifyShortcut(file, {"/new", "-b 1", "/"}));
  EXPECT_THAT(GetSystem()->GetShortcutTarget(file).value(),
              testing::FieldsAre("/new", "-b 1", "/", "/icon.svg", testing::_));
}

}  // namespace
}  // namespace test
