/*
 * Tests a tree of named nodes that hold settings, first as built in memory, then as text. The tree
 * tests cover lookup by slash-separated path, conversion between types, and which node owns or
 * shares a value. The text tests go through SaveToText and LoadFromText, often in a circle: a tree
 * is written, read into a node of another name and written again. Outline flattens a tree to one
 * line, so such results compare as plain strings. Peeking leaves a stored value alone while
 * getting may convert it in place, so the order of checks matters.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Interfaces/SharedText.h"
#include "skarl2/controls/data/KeyValues.h"
#include "skarl2/controls/data/KeyValuesSystem.h"
#include "tests/skarl2/controls/data/ChildNames.h"

namespace skarl2 {
namespace {

TEST(KeyValuesTest, PathsIgnoreCaseButNodesKeepTheirSpelling) {
  KeyValues other("SECTION");
  KeyValues root("root");
  root.SetInt("Section", 9);
  // Section already holds 9. Giving it a child makes it a section: the 9 is dropped, its type
  // becomes none, and GetInt returns 0 instead of the default, since the key does exist.
  root.SetInt("section/b", 5);
  EXPECT_EQ(ChildNames(root), "Section;");
  EXPECT_EQ(root.GetInt("sEcTiOn/B"), 5);
  EXPECT_EQ(root.FindKey("section/"), root.FindKeyBySymbol(other.GetNameSymbol()));
  EXPECT_EQ(root.GetDataType("section"), KeyValuesType::kNone);
  EXPECT_EQ(root.GetInt("section", 7), 0);
  EXPECT_FALSE(root.IsEmpty("section"));
  EXPECT_TRUE(root.IsEmpty("section/missing"));
  EXPECT_EQ(root.FindKey(std::string(100000, '/'), /*create=*/true), nullptr);
}

TEST(KeyValuesTest, AKeyNamesTheFirstChildOfAnySpelling) {
  KeyValues root("root");
  // AddSubKey does not look for a child of the same name, so two that differ only in case can
  // stand side by side. Lookup stops at the first, and SetString changes that one without renaming
  // it.
  root.AddSubKey(std::make_unique<KeyValues>("Name"))->SetString({}, "first");
  root.AddSubKey(std::make_unique<KeyValues>("name"))->SetString({}, "second");
  EXPECT_EQ(root.GetString("name"), "first");
  root.SetString("NAME", "changed");
  root.SetInt("number", 5);
  EXPECT_EQ(ChildNames(root), "Name;name;number;");
  EXPECT_EQ(root.ViewString("name"), "changed");
  EXPECT_EQ(root.GetFirstSubKey()->GetNextKey()->PeekString(), "second");
  EXPECT_EQ(root.ViewString("number"), std::nullopt);
  EXPECT_EQ(root.ViewString("missing"), std::nullopt);
}

TEST(KeyValuesTest, GettersConvertByType) {
  int target = 0;
  const auto node = MakeKeyValues("n", "text", "12.5 128 300", "int", 258, "float", -2.7f, "wide",
                                  u"34é", "pointer", &target, "color", Color{1, 2, 0, 0});
  // A colour takes its parts modulo 256: 258 gives 2, -2 gives 254, and the 300 in the text gives
  // 300 - 256 = 44. Read as an integer, the colour {1, 2, 0, 0} is 1 + 2 * 256 = 513. It has no
  // text form, so GetString returns the fallback.
  const struct {
    const char* key;
    int asInt;
    float asFloat;
    const char* asText;
    Color asColor;
  } kCases[] = {
      {"text", 12, 12.5f, "12.5 128 300", {12, 128, 44, 0}}, {"int", 258, 258, "258", {2, 0, 0, 0}},
      {"float", -2, -2.7f, "-2.700000", {254, 0, 0, 0}},     {"wide", 34, 0, "34é", {}},
      {"color", 513, 0, "fallback", {1, 2, 0, 0}},           {"missing", 7, 7, "fallback", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(node->GetInt(c.key, 7), c.asInt);
    EXPECT_EQ(node->GetFloat(c.key, 7), c.asFloat);
    EXPECT_EQ(node->GetColor(c.key), c.asColor);
    // Has to come last, because it may turn the stored value into text, which the other getters
    // would then read.
    EXPECT_EQ(node->GetString(c.key, "fallback"), c.asText);
  }
  EXPECT_EQ(node->GetPtr("pointer"), &target);
  EXPECT_EQ(node->GetPtr("color", &target), nullptr);
  EXPECT_EQ(node->GetPtr("missing", &target), &target);
}

TEST(KeyValuesTest, GettingTextChangesTheTypeButPeekingDoesNot) {
  const std::string longText(70000, 'x');
  const auto node = MakeKeyValues("n", "int", 42, "long", longText);
  EXPECT_EQ(node->PeekWString("int"), u"42");
  EXPECT_EQ(node->GetDataType("int"), KeyValuesType::kInt);
  EXPECT_EQ(node->GetString("int"), "42");
  EXPECT_EQ(node->GetDataType("int"), KeyValuesType::kString);
  EXPECT_EQ(node->GetWString("long").size(), longText.size());
  EXPECT_EQ(node->GetDataType("long"), KeyValuesType::kWideString);
  EXPECT_NE(node->SaveToText().find(longText), std::string::npos);
  EXPECT_EQ(node->GetString("long"), longText);
}

// A shared text is read as a text of the node's own, but the node and its copies view the one
// block that every holder shares.
TEST(KeyValuesTest, ASharedTextReadsAsAnyTextAndStaysShared) {
  const text::SharedText name("12 ways to read a name");
  const auto node = MakeKeyValues("n", "picked", name);
  node->SetString("set", name);
  node->SetString("empty", text::SharedText());  // Left out of the text, as an empty one is.
  const auto plain = MakeKeyValues("n", "picked", name.view(), "set", name.view());
  const KeyValuesPtr copy = node->MakeCopy();
  EXPECT_EQ(node->SaveToText(), plain->SaveToText());

  for (const KeyValues* tree : {node.get(), copy.get()}) {
    for (const char* key : {"picked", "set"}) {
      SCOPED_TRACE(key);
      EXPECT_EQ(tree->GetDataType(key), KeyValuesType::kString);
      EXPECT_FALSE(tree->IsEmpty(key));
      EXPECT_EQ(tree->GetInt(key), 12);
      EXPECT_EQ(tree->PeekString(key, "fallback"), name.view());
      EXPECT_EQ(tree->PeekWString(key), u"12 ways to read a name");
      EXPECT_EQ(tree->GetString(key, "fallback"), name.view());
      // Compares addresses, not characters: after the reads above, node and copy must still point
      // into the block that name holds.
      EXPECT_EQ(tree->ViewString(key)->data(), name.c_str());
    }
  }

  // A text set in its place may view it, though the node is the last to hold it.
  node->SetString("last", text::SharedText("held by one"));
  // The temporary that supplied the text is gone, so the argument points into memory that only
  // this node keeps alive. The new text must be copied before the old block is released.
  node->SetString("last", node->ViewString("last")->substr(5));
  EXPECT_EQ(node->GetString("last"), "by one");
  EXPECT_EQ(node->GetDataType("empty"), KeyValuesType::kString);
  EXPECT_EQ(node->ViewString("empty"), "");
  EXPECT_EQ(node->GetWString("set"), u"12 ways to read a name");
  EXPECT_EQ(node->GetDataType("set"), KeyValuesType::kWideString);
}

TEST(KeyValuesTest, ChildrenAreNumberedRemovedAndCopiedInOrder) {
  const auto node = MakeKeyValues("n", "1", 0, "7th", 0, "word/inner", "kept");
  // A new key is named one above the highest number that starts a child's name: among 1, 7th and
  // word that is 7, so it becomes 8. Without children it is 1.
  const KeyValues* last = node->CreateNewKey();
  EXPECT_EQ(last->GetName(), "8");
  EXPECT_EQ(node->RemoveSubKey(node->FindKey("word/inner")), nullptr);
  // Removal hands the node to the caller. Here that owner dies with the statement, so last must
  // not be used afterwards.
  EXPECT_EQ(node->RemoveSubKey(last).get(), last);
  EXPECT_EQ(node->RemoveSubKey(node->FindKey("1"))->GetNextKey(), nullptr);
  node->SetInt("end", 1);
  node->SetString({}, "own");

  const KeyValuesPtr copy = node->MakeCopy();
  node->Clear();
  EXPECT_TRUE(node->IsEmpty());
  EXPECT_EQ(node->CreateNewKey()->GetName(), "1");
  EXPECT_EQ(ChildNames(*copy), "7th;word;end;");
  EXPECT_EQ(copy->GetString("word/inner"), "kept");
  EXPECT_EQ(copy->GetString(), "own");
}

TEST(KeyValuesTest, AVeryLongListIsDeletedWithoutRecursion) {
  KeyValues root("root");
  for (int i = 0; i < 200000; ++i) {
    // If deleting one row deleted the next in turn, each would take a stack frame, and 200000 of
    // them could exhaust the stack.
    root.AddSubKey(MakeKeyValues("row"));
  }
  root.Clear();
  EXPECT_EQ(root.GetFirstSubKey(), nullptr);
}

TEST(KeyValuesTest, ThreadsAgreeOnSymbols) {
  const auto intern = [](std::string prefix, std::vector<KeySymbol>* symbols) {
    for (int i = 0; i < 2000; ++i) {
      // Both threads ask for the same 2000 names, differing only in case. Had each entered a name
      // of its own, the two lists of symbols would differ.
      symbols->push_back(ProcessKeyValuesSystem().GetSymbolForString(prefix + std::to_string(i)));
    }
  };
  std::vector<KeySymbol> ours;
  std::vector<KeySymbol> theirs;
  std::thread other(intern, "RACE", &theirs);
  intern("race", &ours);
  other.join();
  EXPECT_EQ(ours, theirs);
}

TEST(KeyValuesTextTest, WritesTheExactFormat) {
  const auto root = MakeKeyValues("A", "B", "q\"\\\n", "S/N", 5, "F", 0.5, "W", u"é", "empty", "",
                                  "pointer", this, "color", Color{1, 1, 1, 1});
  root->FindKey("section", /*create=*/true);
  // Quotes and backslashes are escaped but a line break is written raw, the path S/N becomes a
  // nested section, and floats get six decimals. The empty text, the pointer, the colour and the
  // empty section leave no line.
  EXPECT_EQ(root->SaveToText(),
            "\"A\"\n{\n\t\"B\"\t\t\"q\\\"\\\\\n\"\n\t\"S\"\n\t{\n\t\t\"N\"\t\t\"5\"\n\t}\n"
            "\t\"F\"\t\t\"0.500000\"\n\t\"W\"\t\t\"é\"\n}\n");
}

TEST(KeyValuesTextTest, HostileNamesAndValuesSurvive) {
  for (const std::string hostile :
       {"{", "}", "\\{", "a\"b", "end\\", "\" \"x\" \"y", "//x", "/x", "é\n\t", "\\n"}) {
    SCOPED_TRACE(hostile);
    const auto saved = MakeKeyValues(hostile, hostile + "/" + hostile, hostile, "after", "whole");
    KeyValues loaded("loaded");
    loaded.LoadFromText(saved->SaveToText());
    EXPECT_EQ(loaded.GetString(hostile + "/" + hostile), hostile);
    EXPECT_EQ(loaded.SaveToText(), saved->SaveToText());
  }
}

std::string Outline(const KeyValues& node) {
  // A childless node becomes name=value, with ? when it has no text. A section r that holds a = 1
  // and an empty s gives r(a=1;s=?;).
  if (!node.GetFirstSubKey()) return node.GetName() + "=" + node.PeekString({}, "?");
  std::string outline = node.GetName() + "(";
  for (const KeyValues& child : node.SubKeys()) {
    outline += Outline(child) + ";";
  }
  return outline + ")";
}

TEST(KeyValuesTextTest, WhatIsWrittenReadsBackAsTheSameTree) {
  // Names that hold '/' or are empty, a chain of empty names, and sections of which nothing is
  // written.
  const auto saved = MakeKeyValues("r", "keep", "1");
  // FindOrAddChild takes its argument as one whole name, where FindKey would split it at the
  // slashes.
  saved->FindOrAddChild("a/b")->FindOrAddChild("/")->SetString({}, "slashes");
  saved->FindOrAddChild("")->FindOrAddChild("x/")->SetString({}, "empty");
  KeyValues* deepest = saved.get();
  for (int i = 0; i < 100; ++i) {
    deepest = deepest->FindOrAddChild("");
  }
  deepest->SetString({}, "deep");
  saved->FindKey("skipped/only", /*create=*/true)->SetString({}, "");
  saved->FindKey("skipped/pointer", /*create=*/true)->SetPtr({}, saved.get());
  saved->SetString("last", "after");

  const std::string text = saved->SaveToText();
  EXPECT_EQ(text.find("skipped"), std::string::npos);
  saved->RemoveSubKey(saved->FindKey("skipped"));

  KeyValues loaded("loaded");
  loaded.LoadFromText(text);
  EXPECT_EQ(Outline(loaded), Outline(*saved));
  EXPECT_EQ(loaded.SaveToText(), text);
}

TEST(KeyValuesTextTest, ASectionWithNothingToWriteIsLeftOut) {
  KeyValues first("r");
  // A parent left with nothing to write goes too: the empty text b takes a with it, and d takes c.
  // Only the root stays, and another round of reading and saving changes nothing.
  first.LoadFromText("r { a { b \"\" } c { d { } } }");
  const std::string saved = first.SaveToText();
  EXPECT_EQ(saved, "\"r\"\n{\n}\n");
  KeyValues second("r");
  second.LoadFromText(saved);
  EXPECT_EQ(second.SaveToText(), saved);
}

TEST(KeyValuesTextTest, ReadsLooseAndMalformedText) {
  // Keys match in any case, so A 3 overwrites a, and a second s adds to the first. A brace in
  // quotes still opens or closes a section, while one at the end of a bare word belongs to the
  // word, as in 1}. An unknown escape such as \q loses its backslash.
  const std::pair<std::string, std::string> kCases[] = {
      {"r { a 1 b 2 A 3 } second { c 4 }", "r(a=3;b=2;)"},
      {"r { s { a 1 } s/b 2 s { c 3 } }", "r(s(a=1;b=2;c=3;);)"},
      {"r { // é \"x\" }\n a \"\" b \"\\n\\q\" }", "r(a=;b=\nq;)"},
      {"r \"{\" s \"{\" a \"}\" b /\"x y\" c / }", "r(s(a=?;);b=/x y;c=/;)"},
      {"r { a 1} b \"open", "r(a=1};b=open;)"},
      {"r { a 1 \xe9 b 2 }", "r(a=1;)"},
      {"r { a \"" + std::string(600, 'x') + "\" }", "r(a=" + std::string(511, 'x') + ";)"},
      {"r a 1", "r=?"},
      {"\xe9r { a 1 }", "old=?"},
      {"", "=?"},
      {"\xEF\xBB\xBFr { a 1 }", "r(a=1;)"},
      {"r { name Caf\xC3\xA9 n\xC3\xA4me \xE2\x82\xAC b 2 }",
       "r(name=Caf\xC3\xA9;n\xC3\xA4me=\xE2\x82\xAC;b=2;)"},
      {"r { a \"" + std::string(510, 'x') + "\xC3\xA9\" }", "r(a=" + std::string(510, 'x') + ";)"},
  };
  // A token keeps at most 511 bytes and is not cut inside a character: 510 letters and the two
  // bytes of é make 512, so é goes entirely. An invalid UTF-8 byte ends the reading, and the node
  // keeps its old name if that byte comes first.
  for (const auto& [text, outline] : kCases) {
    KeyValues node("old");
    node.LoadFromText(text);
    EXPECT_EQ(Outline(node), outline) << text;
  }
}

TEST(KeyValuesTextTest, SaysWhetherTheTextWasWhole) {
  // Whole means that the open sections are closed and a key has its value. Blank text passes, and
  // so does a value cut to the token limit; invalid UTF-8 does not.
  const std::pair<std::string, bool> kCases[] = {
      {"r { a 1 s { b \"\\}\" } }", true},
      {"r { a 1 }\0garbage", true},
      {" \n", true},
      {"r { a 1 s { b 2 }", false},
      {"r { a 1 s", false},
      {"r { a }", false},
      {"r", false},
      {"r { a 1 \xe9\x01\x02 }", false},
      {"r { a \xC3 }", false},
      {"r { a \"" + std::string(600, 'x') + "\" }", true},
      {"\xEF\xBB\xBFr { a 1 }", true},
      {"r { name Caf\xC3\xA9 }", true},
      {"r { a/b { } }", true},
      {"r { " + std::string(4 * KeyValues::kMaxDepth, '{') + " }", false},
  };
  for (const auto& [text, whole] : kCases) {
    EXPECT_EQ(KeyValues("r").LoadFromText(text), whole) << text;
  }
  // Below the depth limit a section is left out, and what follows it is read.
  std::string deep = "r { ";
  for (int i = 0; i < KeyValues::kMaxDepth + 1; ++i)
    deep += "a { ";
  for (int i = 0; i < KeyValues::kMaxDepth + 1; ++i)
    deep += "} ";
  KeyValues root("r");
  // The braces of the part left out must still be matched, or one of them would close r early and
  // after would be lost.
  EXPECT_TRUE(root.LoadFromText(deep + "after 1 }"));
  EXPECT_EQ(root.GetInt("after"), 1);
  EXPECT_FALSE(KeyValues("r").LoadFromText(deep));
  EXPECT_FALSE(KeyValues("r").LoadFromText("r { a { b { } c"));
}

TEST(KeyValuesTextTest, NestingStopsAtTheDepthLimit) {
  std::string text;
  for (int i = 0; i < 100000; ++i) {
    // Each round goes down two levels, so the levels that a path makes must count towards the
    // limit as well.
    text += "a/b { ";
  }
  KeyValues root("root");
  root.LoadFromText(text);
  int depth = 0;
  for (const KeyValues* node = root.GetFirstSubKey(); node; node = node->GetFirstSubKey()) {
    ++depth;
  }
  EXPECT_EQ(depth, KeyValues::kMaxDepth);
}

}  // namespace
}  // namespace skarl2
