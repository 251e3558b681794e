#include "host/runtime/extras/Extras.h"

#include <atomic>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "Interfaces/Interface.h"
#include "host/os/processes/Process.h"

namespace skarl2::runtime {
namespace {

constexpr int kTransferTimeoutMillis = 20'000;

// Replies that have not yet gone. Qt's network threads may still work for one while the process
// ends, and meet Qt's statics as they are destroyed, so a process that ends then ends at once.
std::atomic<int> repliesAlive = 0;

class QtExtras final : public Extras {
 public:
  QtExtras() {
    network_.setAutoDeleteReplies(true);
    network_.setTransferTimeout(kTransferTimeoutMillis);
    os::EndAtOnceWhileBusyAtExit([] { return repliesAlive != 0; });
  }

  // Extras:
  void Get(const QUrl& address, QObject& owner, qint64 maxBytes, Receiver receiver) override {
    QNetworkReply* reply = network_.get(QNetworkRequest(address));
    ++repliesAlive;
    QObject::connect(reply, &QObject::destroyed, [] { --repliesAlive; });
    QObject::connect(&owner, &QObject::destroyed, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::readyRead, &owner, [reply, maxBytes] {
      if (reply->bytesAvailable() > maxBytes) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &owner, [reply, receiver] {
      const bool failed = reply->error() != QNetworkReply::NoError;
      receiver(reply->url(), failed ? std::nullopt : std::optional(reply->readAll()));
    });
  }

  void OfferPrinting(std::unique_ptr<QTextDocument> document) override {
    auto* dialog = new QPrintDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The window that asked for it may come to the front again, and must not bury it.
    dialog->setModal(true);
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    QTextDocument* onPaper = document.release();
    onPaper->setParent(dialog);
    QObject::connect(dialog, qOverload<QPrinter*>(&QPrintDialog::accepted), onPaper,
                     [onPaper](QPrinter* printer) { onPaper->print(printer); });
    dialog->show();
  }

 private:
  QNetworkAccessManager network_;
};

}  // namespace
}  // namespace skarl2::runtime

TOVEK_EXPORT skarl2::runtime::Extras* CreateRuntimeExtras() {
  // Never destroyed, as Qt's own objects are not.
  static auto* extras = new skarl2::runtime::QtExtras;
  return extras;
}
