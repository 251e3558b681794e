#include <cstdlib>
#include <new>
#include <sstream>

#include "Common/Inc/Exceptions.h"
#include "Common/Misc/config/MainConfigDatabase.h"
#include "Common/Misc/config/MainConfigTree.h"
#include "Common/Misc/config/StringConversion.h"
#include "tests/Common/Misc/CheckedTest.h"

// Counts what the thread that asks allocates, to show what a lookup copies.
namespace {
thread_local bool countingAllocations = false;
thread_local std::size_t allocations = 0;

void* Allocate(std::size_t size) {
  if (countingAllocations) ++allocations;
  for (;;) {
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    const std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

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

// A lookup costs the same however many pairs its namespace sees, and still sees every change.
TEST_F(ConfigTest, ALookupCopiesNoneOfThePairsItsNamespaceSees) {
  constexpr int kPairs = 2'000;
  const std::string filler(40, 'v');
  std::string text = "a.b Inner=1\nclash X=5\n";
  for (int index = 0; index < kPairs; ++index) {
    text += "Name" + std::to_string(index) + "=" + filler + "\n";
  }
  text += "X=1\n";
  auto config = Parse(text);
  ASSERT_EQ(config.GetString("a.b.Name7"), filler);

  // A few for the names and the value each, where a copy of the pairs would take thousands.
  constexpr int kLookups = 400;
  constexpr std::size_t kMostPerLookup = 16;
  allocations = 0;
  countingAllocations = true;
  for (int index = 0; index < kLookups; ++index) {
    const std::string name = (index % 2 ? "a.b.Name" : "Name") + std::to_string(index * 3);
    if (config.GetString(name) != filler) break;
  }
  countingAllocations = false;
  EXPECT_LE(allocations, kMostPerLookup * kLookups);

  config.SetString("a.b.!Name7", "inner");
  config.SetString("New", "2");
  EXPECT_EQ(config.GetString("a.b.Name7"), "inner");
  EXPECT_EQ(config.GetString("Name7"), filler);
  EXPECT_EQ(config.GetInt("a.b.New"), 2);
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_THROW(config.GetString("clash.Inner"), CNamedArgsInsertException);
  EXPECT_EQ(config.CreateSubTree("a.b")->GetString("Name7"), "inner");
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
