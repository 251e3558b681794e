/*
 * Compares CompactKeyValues with the record it was copied from. A flat record is kept without a
 * tree and answers plain keys directly; a path, GetTree or the arrow operator makes the tree, and
 * from then on reads and writes go through it. Records with sections or a value of their own have
 * a tree from the start. Counting allocated bytes shows that a shared text is held and not copied.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Interfaces/SharedText.h"
#include "skarl2/controls/data/CompactKeyValues.h"
#include "tests/skarl2/controls/data/ChildNames.h"
#include "tests/support/AllocatedBytes.h"

namespace skarl2 {
namespace {

// Every call builds an equal record, so a test can change one and compare with another. The
// pointer is stored as a value and its target is never read.
KeyValuesPtr MakeRecord(int* target) {
  auto record = MakeKeyValues("Row", "Name", "first");
  record->AddSubKey(MakeKeyValues("name"))->SetString({}, "second");  // Hidden by the first.
  SetKeys(*record, "int", -42, "float", 2.5f, "wide", u"\u0416 7", "pointer", target, "color",
          Color{1, 2, 3, 4}, "long", std::string(300, 'x'), "numeric", "12 apples");
  record->AddSubKey(MakeKeyValues("empty"));
  return record;
}

TEST(CompactKeyValuesTest, ReadersAnswerAsTheRecordDoes) {
  int target = 0;
  const KeyValuesPtr record = MakeRecord(&target);
  const CompactKeyValues compact(*record);
  record->SetString("name", "changed later");  // A copy is the record as it was.
  // The first record has been changed since the copy, so a fresh one serves as the measure.
  const KeyValuesPtr original = MakeRecord(&target);

  // Keys in another case, a text that starts with a number, an entry without a value and a missing
  // key: the compact copy has to convert and fall back just as the record does.
  for (const char* key : {"NAME", "name", "int", "Float", "wide", "pointer", "color", "long",
                          "numeric", "empty", "missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(compact.GetInt(key, 7), original->GetInt(key, 7));
    EXPECT_EQ(compact.GetBool(key, true), original->GetBool(key, true));
    EXPECT_EQ(compact.GetPtr(key, &target), original->GetPtr(key, &target));
    EXPECT_EQ(compact.PeekString(key, "fallback"), original->PeekString(key, "fallback"));
    EXPECT_EQ(compact.PeekWString(key, u"fallback"), original->PeekWString(key, u"fallback"));
    EXPECT_EQ(compact.ViewString(key), original->ViewString(key));
    EXPECT_EQ(compact.GetDataType(key), original->GetDataType(key));
  }
  EXPECT_EQ(compact.GetName(), "Row");
  // None of the reads above may have made the tree.
  EXPECT_FALSE(compact.HasTree());

  // Any other key is the tree's to answer.
  EXPECT_EQ(compact.GetInt("int/", 7), -42);
  EXPECT_EQ(compact.GetInt({}, 7), 0);
  EXPECT_TRUE(compact.HasTree());
}

TEST(CompactKeyValuesTest, TheTreeIsMadeOnceAndThenIsTheRecord) {
  int target = 0;
  const KeyValuesPtr record = MakeRecord(&target);
  std::vector<CompactKeyValues> copies;
  for (int i = 0; i < 100; ++i) {
    copies.emplace_back(*record);  // Moved as the vector grows.
  }
  // The first copy has been moved at every growth of the vector, so its contents must survive
  // moves.
  const CompactKeyValues& compact = copies.front();
  EXPECT_EQ(compact.PeekString("long"), std::string(300, 'x'));

  KeyValues& tree = compact.GetTree();
  // A second call returns the same tree, so references to it stay good.
  EXPECT_EQ(&compact.GetTree(), &tree);
  EXPECT_EQ(tree.GetName(), "Row");
  // The order is kept, and so is the second "name", which lookups do not reach.
  EXPECT_EQ(ChildNames(tree), "Name;name;int;float;wide;pointer;color;long;numeric;empty;");
  EXPECT_EQ(tree.SaveToText(), record->SaveToText());
  EXPECT_EQ(tree.GetPtr("pointer"), &target);
  EXPECT_EQ(tree.GetColor("color"), (Color{1, 2, 3, 4}));

  // Changes the first match, "Name". Writes through the arrow and through the reference are both
  // seen by the compact readers.
  compact->SetString("name", "changed");
  tree.SetInt("added", 3);
  EXPECT_EQ(compact.PeekString("NAME"), "changed");
  EXPECT_EQ(compact.GetInt("added"), 3);
  // The other copies do not share the tree.
  EXPECT_EQ(copies.back().PeekString("name"), "first");
}

// The row holds the text itself, which outlives the record and the holder that made it, and lets it
// go when the row goes, in a tree or not.
TEST(CompactKeyValuesTest, ASharedTextIsHeldAndNotCopied) {
  const std::string name(300, 'n');
  MakeKeyValues("Row", "id", 0, "GameName", 0);  // Key names, once made, are kept.
  // The baseline for the last check: after the block every byte must have been given back.
  const std::size_t start = test::AllocatedBytes();
  {
    std::optional<CompactKeyValues> row;
    std::size_t sharedBytes = 0;
    std::size_t copiedBytes = 0;
    const char* shared = nullptr;
    {
      const text::SharedText made(name);
      shared = made.c_str();
      const auto record = MakeKeyValues("Row", "id", 7, "GameName", made);
      // Taken after the record is built, so that the difference is the cost of the compact copy
      // alone; the plain string is measured the same way.
      std::size_t before = test::AllocatedBytes();
      row.emplace(*record);
      sharedBytes = test::AllocatedBytes() - before;
      const auto copied = MakeKeyValues("Row", "id", 7, "GameName", name);
      before = test::AllocatedBytes();
      const CompactKeyValues copy(*copied);
      copiedBytes = test::AllocatedBytes() - before;
    }
    // The shared copy must be cheaper by at least the 300 characters of the name.
    EXPECT_LE(sharedBytes + name.size(), copiedBytes);
    // Equal addresses prove that this is the same text, though the record and its first holder are
    // gone.
    EXPECT_EQ(row->ViewString("gamename")->data(), shared);
    EXPECT_EQ(row->PeekString("GameName"), name);
    EXPECT_EQ(row->GetDataType("GameName"), KeyValuesType::kString);

    CompactKeyValues moved = std::move(*row);
    // Emptying the source must not release the text, which now belongs to the moved row.
    row.reset();
    EXPECT_EQ(moved.ViewString("GameName")->data(), shared);
    // Through a tree and back into a compact row, the text is still the same one.
    row.emplace(moved.GetTree());
    EXPECT_EQ(moved->ViewString("GameName")->data(), shared);
    EXPECT_EQ(row->ViewString("GameName")->data(), shared);
    // Saved text does not show whether the string was shared.
    EXPECT_EQ(moved->SaveToText(), MakeKeyValues("Row", "id", 7, "GameName", name)->SaveToText());

    // Each in place of another.
    moved = std::move(*row);
    *row = CompactKeyValues(*MakeKeyValues("Row", "GameName", text::SharedText(name)));
  }
  EXPECT_EQ(test::AllocatedBytes(), start);
}

TEST(CompactKeyValuesTest, ARecordThatIsNotFlatIsCopiedWhole) {
  // The path makes a section with a child, so this record is not flat; the next one has a value of
  // its own.
  const auto nested = MakeKeyValues("Row", "section/inner", "deep", "flat", 1);
  KeyValues valued("Row");
  valued.SetString({}, "own");
  for (const KeyValues* record : {nested.get(), &valued}) {
    const CompactKeyValues compact(*record);
    EXPECT_TRUE(compact.HasTree());
    EXPECT_EQ(compact->SaveToText(), record->SaveToText());
  }
  EXPECT_EQ(CompactKeyValues(*nested).PeekString("section/inner"), "deep");
  EXPECT_EQ(CompactKeyValues(valued).PeekString({}), "own");
}

}  // namespace
}  // namespace skarl2
