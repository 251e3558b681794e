// RichText against QPlainTextEdit, as a log without a size limit.

#include <QPlainTextEdit>
#include <QTextCursor>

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
    // One edit block lays the document out once.
    QTextCursor block(log.document());
    block.beginEditBlock();
    for (const std::string& line : lines)
      log.appendPlainText(QString::fromStdString(line));
    block.endEditBlock();
    PaintPeer();
  });
}

const AgainstPeers kRatios("RichTextAppend", 0.2, AppendOurs, {{"QPlainTextEdit", AppendPeer}});

}  // namespace
}  // namespace bench
