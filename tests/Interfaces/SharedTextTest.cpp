#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Interfaces/SharedText.h"

namespace text {
namespace {

TEST(SharedTextTest, CopiesShareOneBlockThatOutlivesTheFirstHolder) {
  std::string made(300, 'x');
  auto first = std::make_unique<SharedText>(made);
  const SharedText second = *first;
  first.reset();
  made.assign(300, 'y');
  EXPECT_EQ(second.view(), std::string(300, 'x'));
  EXPECT_EQ(second.c_str()[300], '\0');

  const SharedText apart(second.view());
  EXPECT_TRUE(second.SharesWith(SharedText(second)));
  EXPECT_FALSE(second.SharesWith(apart));
  EXPECT_EQ(second, apart);
  EXPECT_TRUE(SharedText("").empty());
  EXPECT_STREQ(SharedText().c_str(), "");
}

TEST(SharedTextTest, AReleasedTextIsHeldUntilItIsAdopted) {
  SharedText text("a game");
  const SharedText::Handle handle = SharedText(text).Release();
  text = SharedText();
  EXPECT_EQ(SharedText::View(handle), "a game");
  const SharedText shared = SharedText::Share(handle);
  EXPECT_EQ(SharedText::Adopt(handle).view(), "a game");
  EXPECT_EQ(shared.view(), "a game");
}

TEST(SharedTextTest, APoolGivesOneTextForEachContent) {
  SharedTextPool pool;
  const SharedText first = pool.Get(std::string("Content"));
  EXPECT_TRUE(pool.Get("Content").SharesWith(first));
  EXPECT_FALSE(pool.Get("Contents").SharesWith(first));
  EXPECT_TRUE(pool.Get("").empty());

  const SharedText holder("a file");
  EXPECT_TRUE(SharedText::Of(holder.c_str(), &holder).SharesWith(holder));
  const std::string copy = holder.str();
  EXPECT_FALSE(SharedText::Of(copy.c_str(), &holder).SharesWith(holder));
  EXPECT_EQ(SharedText::Of(copy.c_str(), nullptr), "a file");
}

TEST(SharedTextTest, HoldersOnManyThreadsCopyAndDropOneText) {
  const SharedText name("a name that many hold");
  std::vector<std::jthread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&name] {
      for (int i = 0; i < 20000; ++i) {
        SharedText copy = name;
        SharedText moved = std::move(copy);
        EXPECT_EQ(moved.size(), name.size());
      }
    });
  }
  threads.clear();
  EXPECT_EQ(name.view(), "a name that many hold");
}

}  // namespace
}  // namespace text
