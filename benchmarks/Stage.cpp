#include "benchmarks/Stage.h"

#include <array>
#include <random>
#include <stdexcept>

#include <QApplication>
#include <QWidget>

#include "tests/support/client/ClientTest.h"

namespace bench {
namespace {

// Notes whether any widget is painted during the life of this object.
class PaintWatch : private QObject {
 public:
  PaintWatch() { qApp->installEventFilter(this); }

  bool HasPainted() const { return painted_; }

 private:
  // QObject:
  bool eventFilter(QObject*, QEvent* event) override {
    painted_ |= event->type() == QEvent::Paint;
    return false;
  }

  bool painted_ = false;
};

}  // namespace

Stage::Stage() : ToolkitTest(Fonts::kReal) {
  Window().SetSize(kWindowSize.wide, kWindowSize.tall);
}

void Stage::Paint() {
  const int before = test::Automation().GetPaintCount();
  skarl2::GetSkarl()->RunFrame();
  if (test::Automation().GetPaintCount() == before) throw std::logic_error("Nothing was painted");
}

void Stage::ScrollToAndFro(skarl2::Panel& list) {
  constexpr int kFrames = 100;
  constexpr int kStepsEachWay = 5;
  for (int frame = 0; frame < kFrames; ++frame) {
    const bool goesDown = frame / kStepsEachWay % 2 == 0;
    list.PostMessage(&list, skarl2::MakeKeyValues("MouseWheeled", "delta", goesDown ? -1 : 1));
    Paint();
  }
}

void ShowPeer(QWidget& widget) {
  // The scheme's "Default".
  QFont font("Inter");
  font.setPixelSize(13);
  // Ours draws character by character, as text without shaping.
  font.setStyleStrategy(QFont::PreferNoShaping);
  widget.setFont(font);
  widget.resize(kWindowSize.wide, kWindowSize.tall);
  widget.show();
  PaintPeer();
}

void PaintPeer() {
  PaintWatch watch;
  // The first round lays out, and asks for the painting that the second does.
  QApplication::processEvents();
  QApplication::processEvents();
  if (!watch.HasPainted()) throw std::logic_error("Qt painted nothing");
}

std::vector<std::string> SampleTexts(int count) {
  static constexpr std::array kWords = {"Amber ", "Harbour ", "Lantern ", "Meadow ",
                                        "Quiet ", "Signal ",  "Tide ",    "Valley "};
  constexpr int kNumbers = 100'000;
  std::minstd_rand random;
  std::vector<std::string> texts(count);
  for (std::string& text : texts) {
    text += kWords[random() % kWords.size()];
    text += kWords[random() % kWords.size()];
    text += std::to_string(random() % kNumbers);
  }
  return texts;
}

std::vector<std::string> SampleNames(int count) {
  static constexpr std::array kWords = {"Amber",  "Harbour", "Φάρος",  "Λίμνη",    "Маяк",
                                        "Гавань", "Туман",   "灯台",   "静かな港", "등대",
                                        "바다",   "Signal",  "Valley", "Ωκεανός",  "Тишина"};
  constexpr int kLetters = 200;
  std::minstd_rand random;
  std::vector<std::string> names(count);
  for (int index = 0; index < count; ++index) {
    // Words, and at the end a number that tells it from the others.
    const std::string number = ' ' + std::to_string(index);
    const int wordLetters = kLetters - static_cast<int>(number.size());
    std::string& name = names[index];
    for (int letters = 0; letters < wordLetters;) {
      if (letters != 0) {
        // No word begins at the last place.
        name += letters + 1 == wordLetters ? '.' : ' ';
        ++letters;
      }
      for (const char* byte = kWords[random() % kWords.size()]; *byte && letters < wordLetters;) {
        // A letter is its first byte and those that go on from it.
        do {
          name += *byte++;
        } while ((*byte & 0xc0) == 0x80);
        ++letters;
      }
    }
    name += number;
  }
  return names;
}

std::vector<std::string> AddSampleGames(int count) {
  constexpr int kFirstAppId = 1'000;
  int appId = kFirstAppId;
  std::vector<std::string> names = SampleNames(count);
  for (const std::string& name : names)
    test::AddGame(appId++, name, R"("icon2" "Catalogue/Icons/lantern-tide-dim")");
  return names;
}

}  // namespace bench
