#include <sstream>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/MainConfigDatabase.h"
#include "Common/Misc/config/MainConfigTree.h"
#include "Common/Misc/config/StringConversion.h"
#include "tests/Common/Misc/CheckedTest.h"

namespace common {
namespace {

using test::FailureOf;
using ConfigTest = test::CheckedTest;

CConfigDatabase Parse(const std::string& text) {
  return {text, ConfigSource::kText};
}

TEST(NamedArgsTest, ParsesPairsOrSaysWhatIsWrong) {
  const test::ScopedVariable variable("TOVEK_SET", "there");
  const test::ScopedVariable empty("TOVEK_EMPTY", "");
  const std::pair<const char*, const char*> cases[] = {
      {"a=1 b = x=2 'c d'=\"x y\" # e=3", "a=1\nb=x=2\nc d=x y\n"},
      {"a=1 !a=2", "!a=2\n"},
      {"a=%TOVEK_SET%,no b=%TOVEK_UNSET%,c:\\x c=%%5", "a=there\nb=c:\\x\nc=%5\n"},
      {"a=%TOVEK_EMPTY%,no", "a=\n"},
      {"!a=1 a=2", "Failed to insert a=2 - already defined to: 1"},
      {"a", "Missing key/value separator ('=') in line: a"},
      {"a=", "Missing value in line: a="},
      {"a='#'", "Missing value in line: a='#'"},
      {"a=%X", "Badly formed '%' value (only one '%') in line: a=%X"},
      {"a=%X%", "Badly formed '%' value (missing ,Default) in line: a=%X%"},
      {"a= 'x", "Missing end-quote in:  'x"},
      {"''=1", "Missing name in line: ''=1"},
  };
  for (const auto& [line, expected] : cases) {
    std::ostringstream outcome;
    try {
      CNamedArgs(line).WriteToStream(outcome);
    } catch (const CRuntimeError& error) {
      outcome << error.what();
    }
    EXPECT_EQ(outcome.str(), expected);
  }
}

TEST(NamedArgsTest, LookupsFollowReplacementAndErasure) {
  CNamedArgs args("a=1 n=12x s=ON");
  EXPECT_FALSE(args.IsDefined("!"));
  EXPECT_EQ(args.GetValue("a"), "1");
  args.Insert("!a", "2");
  EXPECT_EQ(args.GetValue("a"), "2");
  args.Erase("a");
  EXPECT_THROW(args.GetValue("!a"), CNamedArgsUndefinedNameException);

  EXPECT_EQ(args.GetUIntInRange("n", 0, 0, 12), 12u);
  EXPECT_EQ(FailureOf([&] { args.GetUIntInRange("none", 7, 1, 5); }),
            "Bad config parameter: none 7");
  EXPECT_EQ(FailureOf([&] { args.GetOnOff("s", true); }), "Bad config parameter: s ON");
}

TEST(StringConversionTest, NumbersHave32Bits) {
  EXPECT_EQ(StringToUnsigned(" +12"), 12u);
  EXPECT_EQ(StringToUnsigned("-1"), 4294967295u);
  EXPECT_EQ(StringToUnsigned("4294967297"), 4294967295u);
  EXPECT_EQ(StringToSigned("-99999999999"), INT32_MIN);
  EXPECT_EQ(StringToSigned("2147483648"), INT32_MAX);
  for (const char* text : {"", "12 ", "--1", "0x1"})
    EXPECT_THROW(StringToSigned(text), CRuntimeError) << text;
}

TEST(StringConversionTest, ValidatesAddressesAndNames) {
  EXPECT_TRUE(IsWellFormedEmailAddress("a@b.c"));
  for (const char* text : {"_a@b.c", "ab@.cd", "a.b@cd", "abc@d.", "abc.de", "a b@c.d"}) {
    EXPECT_FALSE(IsWellFormedEmailAddress(text)) << text;
  }
  EXPECT_TRUE(IsPlainName("a_1"));
  EXPECT_FALSE(IsPlainName("ab"));
}

TEST_F(ConfigTest, ANamespaceSeesThoseAroundIt) {
  const auto config =
      Parse("# note\r\nX=1\r\nLong=" + std::string(600, 'x') +
            "\na A=2\na.b B=3 !X=4\nclash X=5\nm.n=6\nEmpty=''\nYes=Yes On=on Bad=12abc");
  EXPECT_EQ(config.GetInt("a.b.c.A"), 2);
  EXPECT_EQ(config.GetInt("a.b.X"), 4);
  EXPECT_EQ(config.GetInt(".X"), 1);
  EXPECT_EQ(config.CreateSubTree("a.b")->GetUInt("B"), 3u);
  for (const char* absent : {"A", "a.B", "ab.A", "m.n", "Empty"})
    EXPECT_EQ(config.GetString(absent), std::nullopt) << absent;
  EXPECT_EQ(config.GetBool("Yes"), false);
  EXPECT_EQ(config.GetBool("On"), true);

  EXPECT_THROW(config.GetString("clash.On"), CNamedArgsInsertException);
  EXPECT_EQ(FailureOf([&] { config.GetString("a..A"); }),
            "Bad HierarhicalNamedArgs namespace name: a.");
  EXPECT_EQ(FailureOf([&] { config.GetUInt("Bad"); }),
            "Bad number string: '12abc' is not a unsigned number");
  EXPECT_EQ(FailureOf([&] { config.GetStringMaxLength("Yes", "", 2); }),
            "Bad config parameter: Yes Yes");
}

TEST_F(ConfigTest, RedefiningNeedsAnExclamationMark) {
  auto config = Parse("a A=1");
  EXPECT_THROW(config.SetUInt("a.A", 2), CNamedArgsInsertException);
  config.SetUInt("a.!A", 2);
  EXPECT_EQ(config.GetUInt("a.A"), 2u);
  EXPECT_THROW(Parse("a A=1\na A=3"), CNamedArgsInsertException);
}

TEST_F(ConfigTest, EveryAliasOfANameIsReplacedAndLookedUpAlike) {
  // "!x" is an alias of both "x" and "!!x".
  const auto config = Parse("!!x=1 !x=2 !!x=3\n!!a=1 !a=2\nb=1 !!b=2\nc=1 !!c=2 !c=3");
  EXPECT_THAT(boxes, testing::IsEmpty());
  for (const auto& [name, value] : {std::pair{"!!x", "3"}, {"!x", "3"}, {"!!a", "2"}})
    EXPECT_EQ(config.GetString(name), value) << name;
  EXPECT_EQ(config.GetString("x"), std::nullopt);
  EXPECT_EQ(config.GetString("c"), "3");

  // Stored apart, "!!a" and "a" are both aliases of "!a": a cached lookup answers as a fresh one.
  CNamedArgs args;
  args.Insert("!!a", "1");
  args.Insert("a", "2");
  const auto fresh = [&](const char* name) {
    CNamedArgs copy;
    copy.InsertAll(args);
    return copy.GetValueOrEmpty(name);
  };
  for (const char* name : {"!a", "!!a", "a", "!a", "!!!a"})
    EXPECT_EQ(args.GetValueOrEmpty(name), fresh(name)) << name;
  args.Erase("!a");
  EXPECT_EQ(args.GetCount(), 0u);
  EXPECT_THAT(boxes, testing::IsEmpty());
}

TEST_F(ConfigTest, TheCurrentFolderComesBeforeTheVariableAndTheBuiltInText) {
  const test::ScopedVariable variable("TOVEK_CLIENT_CONFIG_FILE", "other.cfg");
  EXPECT_EQ(CMainConfigDatabase::Load()->GetString("ActivityLogEnable"), "enable");
  test::WriteFile("other.cfg", "From=variable");
  EXPECT_EQ(CMainConfigDatabase::Load()->GetString("From"), "variable");
  test::WriteFile("tovek.CFG", "From=folder");
  EXPECT_EQ(CMainConfigDatabase::Load()->GetString("From"), "folder");

  test::WriteFile("tovek.CFG", "From=\n");
  EXPECT_EQ(FailureOf(CMainConfigDatabase::Load), "Missing value in line: From=");
  EXPECT_EQ(FailureOf([] { CConfigDatabase("none", ConfigSource::kFile); }),
            "Failed to open config file none");
}

TEST_F(ConfigTest, TheMainTreeGoesWithItsOwner) {
  {
    const CMainConfigTree owner;
    CMainConfigTree::SetMainConfigTree(std::make_unique<CConfigDatabase>(CNamedArgs("a=1")));
    EXPECT_EQ(CMainConfigTree::GetMainConfigTree()->GetInt("a"), 1);
  }
  EXPECT_THAT(boxes, testing::IsEmpty());
  EXPECT_FALSE(CMainConfigTree::GetMainConfigTree());
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
}  // namespace common
