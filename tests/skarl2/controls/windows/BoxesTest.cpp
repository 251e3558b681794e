/*
 * Opens message, query and progress boxes, ends them by button, key, window close or shutdown
 * request, and checks their place, their text and the messages they send. A listener's log can
 * still be read after its box is gone, and a handle that turns empty shows that the box deleted
 * itself. Most boxes are therefore made with plain new and not deleted here.
 */
#include "skarl2/controls/windows/ProgressBox.h"
#include "skarl2/controls/windows/QueryBox.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

class BoxesTest : public ToolkitTest {
 protected:
  QueryBox* NewQuery() {
    auto* box = new QueryBox("Title", "Sure?", &Root());
    // The three messages differ so that the log shows which were sent: "Closed" for closing at
    // all, id=7 for OK and "No" for cancel.
    box->SetCommand(MakeKeyValues("Closed"));
    box->SetOKCommandValue("id", 7);
    box->SetCancelCommand(MakeKeyValues("No"));
    return box;
  }

  static void RequestShutdown(Panel& box) {
    box.PostMessage(&box, MakeKeyValues("ShutdownRequest"));
    Settle();
  }
};

TEST_F(BoxesTest, MessageBoxFitsItsTextAndCentresItself) {
  const std::string text(25, 'x');
  auto* overWindow = new MessageBox("Title", text, &Root());
  overWindow->ShowOver(&Window());
  auto* onScreen = new MessageBox("Title", text);
  onScreen->ShowOver();
  auto* tiny = new MessageBox("Title", "x", &Root());
  tiny->ShowOver();
  Settle();
  // The first box is centred on the window, around (300, 250), and the second on the screen,
  // around (512, 384). Both have the same size, as it comes from the text.
  EXPECT_EQ(overWindow->GetBounds(), (Rect{150, 185, 300, 130}));
  EXPECT_EQ(onScreen->GetBounds(), (Rect{362, 319, 300, 130}));
  EXPECT_EQ(tiny->GetWide(), 228);
}

TEST_F(BoxesTest, MessageBoxStaysInsideTheWorkArea) {
  const Rect workArea = GetSurface()->GetWorkspaceBounds();
  // At the right edge of the work area, a box wider than the window would stick out if centred on
  // it. It has to be pushed back until the right edges meet.
  Window().SetPos(workArea.Right() - Window().GetWide(), 0);
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "word ";
  auto* box = new MessageBox("Title", text + "end", &Root());
  box->ShowOver(&Window());
  Settle();
  EXPECT_GE(box->GetPos().x, workArea.x);
  EXPECT_EQ(box->GetBounds().Right(), workArea.Right());
  // The last word is visible only if the box grew enough for the whole text.
  EXPECT_THAT(ShownText(*box), HasSubstr("end"));
}

TEST_F(BoxesTest, ModalMessageBoxClosesOnEnterAndSendsItsCommand) {
  const HandleTo<MessageBox> box = new MessageBox("Title", "Text");
  MessageLog& log = Listen(*box.Get());
  box->SetCommand("Seen");
  box->DoModal();
  Settle();
  // While the box is modal, a click on the window behind must neither close it nor take the Enter
  // key away from it.
  Click(Window(), Point{5, 5});
  PressKey(KeyCode::kEnter);
  EXPECT_THAT(log.Take(), ElementsAre("Command command=Seen"));
  EXPECT_FALSE(box);
  EXPECT_EQ(GetInput()->GetAppModalPanel(), kNoPanel);
}

TEST_F(BoxesTest, CloseButtonModeDisarmsOKAndADeadOwnerIsHarmless) {
  const HandleTo<MessageBox> box = new MessageBox("Title", "Text", &Root());
  auto owner = std::make_unique<Frame>(&Root(), "Owner");
  box->SetCloseButtonMode(false);
  box->ShowOver(owner.get());
  // The owner dies before Settle, so the box is laid out after the window it was to be placed over
  // has gone.
  owner.reset();
  Settle();
  Click(*box.Get(), "OKButton");
  EXPECT_TRUE(box);
}

TEST_F(BoxesTest, QueryBoxAnswersOnce) {
  // Closing the window or shutting down sends "Closed" without an answer, while Escape counts as
  // cancel. Tab moves from OK to the cancel button, so Enter then presses that one.
  const struct {
    std::function<void(QueryBox&)> act;
    std::vector<std::string> expected;
  } cases[] = {
      {[](QueryBox& box) { Click(box, "OKButton"); }, {"Closed", "Command id=7"}},
      {[](QueryBox& box) { Click(box, "CancelButton"); }, {"Closed", "No"}},
      {[](QueryBox&) { PressKey(KeyCode::kEnter); }, {"Closed", "Command id=7"}},
      {[](QueryBox&) { PressKey(KeyCode::kEscape); }, {"Closed", "No"}},
      {[](QueryBox&) { PressKey(KeyCode::kTab), PressKey(KeyCode::kEnter); }, {"Closed", "No"}},
      {[](QueryBox&) {
         PressKeys({KeyCode::kLeftAlt, KeyCode::kF4});
       },
       {"Closed"}},
      {RequestShutdown, {"Closed"}},
  };
  for (const auto& [act, expected] : cases) {
    // Each answer deletes its box, so every case needs a new one.
    const HandleTo<QueryBox> box = NewQuery();
    MessageLog& log = Listen(*box.Get());
    box->DoModal();
    Settle();
    act(*box.Get());
    EXPECT_THAT(log.Take(), ElementsAreArray(expected));
    EXPECT_FALSE(box);
  }
}

TEST_F(BoxesTest, QueryBoxAnswersAlsoAfterTheRuntimeHasStopped) {
  QueryBox* box = NewQuery();
  MessageLog& log = Listen(*box);
  box->SetDeleteSelfOnClose(true);
  GetSkarl()->Stop();
  // The answer is given while the runtime is stopped. Its messages have to wait and arrive, in
  // order, once it runs again, though the box deletes itself on closing.
  box->OnCommand("ok");
  GetSkarl()->Start();
  Settle();
  EXPECT_THAT(log.Take(), ElementsAre("Closed", "Command id=7"));
}

TEST_F(BoxesTest, ProgressBoxShowsThePercentageAndTheTimeLeft) {
  auto* box = new ProgressBox(u"Copy %s1", u"Left: %s1", u"Measuring", &Root());
  box->ShowOver();
  box->SetProgress(0.004f);
  Settle();
  // Below one percent the title has no number yet, and the text for an unknown time is shown.
  EXPECT_EQ(box->GetTitle(), "Copy ");
  EXPECT_THAT(ShownText(*box), HasSubstr("Measuring"));

  Wait(10'000);
  box->SetProgress(0.5f);
  Wait(2'500);
  // Ten seconds for the first half suggest ten more for the second. After another 2.5 seconds at
  // the same progress 7.5 are left, shown as 7, because repeating the value must not start the
  // estimate over.
  box->SetProgress(0.5f);
  Settle();
  EXPECT_EQ(box->GetTitle(), "Copy - 50% complete");
  EXPECT_THAT(ShownText(*box), HasSubstr("Left: 7 seconds"));
  box->SetProgress(0.999f);
  // The percentage is cut, not rounded, so 100% can't appear before the work is done.
  EXPECT_EQ(box->GetTitle(), "Copy - 99% complete");
}

TEST_F(BoxesTest, ProgressBoxIsCancelledEvenWithoutItsButton) {
  const std::function<void(Panel&)> ways[] = {
      [](Panel&) {
        PressKeys({KeyCode::kLeftAlt, KeyCode::kF4});
      },
      [](Panel&) { PressKey(KeyCode::kEscape); },
      RequestShutdown,
  };
  for (const auto& cancel : ways) {
    // The box is never given a cancel button, but each of these ways still has to report the
    // cancellation once and delete the box.
    const HandleTo<ProgressBox> box = new ProgressBox("Copy", "", "");
    MessageLog& log = Listen(*box.Get());
    box->DoModal();
    Settle();
    cancel(*box.Get());
    EXPECT_THAT(log.Take(), ElementsAre("ProgressBoxCancelled"));
    EXPECT_FALSE(box);
  }
}

}  // namespace
}  // namespace test
