#include "host/runtime/browser/Fetcher.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "Interfaces/Text.h"
#include "host/os/Paths.h"
#include "host/runtime/drawing/Conversions.h"

namespace skarl2::runtime {

namespace {

constexpr qint64 kMaxContentBytes = 8 << 20;
constexpr int kTransferTimeoutMillis = 20'000;

QString FindFile(const QString& path) {
  return ToQt(os::ResolvePath(path.toStdString()).native());
}

std::optional<QByteArray> ReadLocalFile(const QUrl& address) {
  if (!address.isLocalFile()) return std::nullopt;
  QFile file(FindFile(address.toLocalFile()));
  // Opening a pipe or a device could wait for ever.
  if (!QFileInfo(file).isFile() || file.size() > kMaxContentBytes || !file.open(QFile::ReadOnly))
    return std::nullopt;
  return file.readAll();
}

}  // namespace

QUrl ParseAddress(std::string_view address) {
  constexpr std::string_view kFileScheme = "file:";
  if (!text::StartsWithNoCase(address, kFileScheme)) return QUrl(ToQt(text::Trim(address)));
  address.remove_prefix(
      std::min(address.find_first_not_of('/', kFileScheme.size()), address.size()));
  for (const std::string_view path : {address, address.substr(0, address.find('?'))}) {
    if (const QString file = FindFile('/' + ToQt(path)); QFileInfo(file).isFile())
      return QUrl::fromLocalFile(file);
  }
  return QUrl("file:///" + ToQt(address));
}

bool IsWebAddress(const QUrl& address) {
  return address.scheme() == u"http" || address.scheme() == u"https";
}

Fetcher::Fetcher() = default;

Fetcher::~Fetcher() {
  if (!network_) return;
  for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>())
    reply->disconnect(network_.get());
}

void Fetcher::Fetch(const QUrl& address, Receiver receiver) {
  if (!IsWebAddress(address)) {
    receiver(address, ReadLocalFile(address));
    return;
  }
  if (!network_) {
    network_ = std::make_unique<QNetworkAccessManager>();
    network_->setAutoDeleteReplies(true);
    network_->setTransferTimeout(kTransferTimeoutMillis);
  }
  QNetworkReply* reply = network_->get(QNetworkRequest(address));
  QObject::connect(reply, &QNetworkReply::readyRead, network_.get(), [reply] {
    if (reply->bytesAvailable() > kMaxContentBytes) reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, network_.get(), [reply, receiver] {
    const bool failed = reply->error() != QNetworkReply::NoError;
    receiver(reply->url(), failed ? std::nullopt : std::optional(reply->readAll()));
  });
}

}  // namespace skarl2::runtime
