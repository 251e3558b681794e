// RichText against QPlainTextEdit, as a log without a size limit.

#include <QPlainTextEdit>

#include "benchmarks/Ratio.h"
#include "benchmarks/Stage.h"
#include "skarl2/controls/text/RichText.h"

namespace bench {
namespace {

double AppendOurs(int count) {
  const std::vector<std::string> lines = SampleTexts(count);
  Stage stage;
  auto& log = stage.Show<skarl2::RichText>();
  log.SetMaximumCharCount(0);
  return Time([&] {
    for (const std::string& line : lines)
      log.InsertString(line + '\n');
    Stage::Paint();
  });
}

double AppendPeer(int count) {
  const std::vector<std::string> lines = SampleTexts(count);
  QPlainTextEdit log;
  log.setReadOnly(true);
  log.setUndoRedoEnabled(false);
  ShowPeer(log);
  return Time([&] {
    for (const std::string& line : lines)
      log.appendPlainText(QString::fromStdString(line));
    PaintPeer();
  });
}

const Ratio kRatios[] = {
    Ratio::ToPeer("RichTextAppend", 0.5, AppendOurs, AppendPeer),
    Ratio::OfGrowth("RichTextAppend", AppendOurs),
};

}  // namespace
}  // namespace bench
