// RichText against QPlainTextEdit as a log without a size limit, fed a line at a time as most
// programs do and in one batch as a skilled hand would.

#include <QPlainTextEdit>
#include <QScrollBar>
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

using Lines = std::vector<std::string>;

// The peer's time to take the lines in one way and show the end of them.
double TimePeer(int count, void (*append)(QPlainTextEdit& log, const Lines& lines)) {
  const Lines lines = SampleTexts(count);
  QPlainTextEdit log;
  log.setReadOnly(true);
  log.setUndoRedoEnabled(false);
  ShowPeer(log);
  return Time([&] {
    append(log, lines);
    PaintPeer();
  });
}

double AppendPeer(int count) {
  return TimePeer(count, [](QPlainTextEdit& log, const Lines& lines) {
    // One edit block lays the document out once.
    QTextCursor block(log.document());
    block.beginEditBlock();
    for (const std::string& line : lines)
      log.appendPlainText(QString::fromStdString(line));
    block.endEditBlock();
  });
}

// As a skilled hand would: every line a block of one edit, and one scroll to the end.
double AppendBatchedPeer(int count) {
  return TimePeer(count, [](QPlainTextEdit& log, const Lines& lines) {
    QTextCursor cursor(log.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    bool first = log.document()->isEmpty();
    for (const std::string& line : lines) {
      if (!first) cursor.insertBlock();
      first = false;
      cursor.insertText(QString::fromStdString(line));
    }
    cursor.endEditBlock();
    QScrollBar& bar = *log.verticalScrollBar();
    bar.setValue(bar.maximum());
  });
}

const AgainstPeers kRatios("RichTextAppend", 0.2, AppendOurs,
                           {{"QPlainTextEdit", AppendPeer},
                            {"QPlainTextEdit-batched", AppendBatchedPeer}});

}  // namespace
}  // namespace bench
