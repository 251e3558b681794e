/*
 * Turns written addresses into URLs and gets the content behind them, from disk or from the web.
 * ParseAddress settles which file a file address means, and Fetch reads it through ReadLocalFile
 * before it returns. Web addresses go to the extras under the same size limit, with `transfers_`
 * as the transfer's owner. Every failure reaches the receiver as no content.
 */
#include "host/runtime/browser/Fetcher.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "Interfaces/Text.h"
#include "host/os/files/Paths.h"
#include "host/runtime/drawing/Conversions.h"
#include "host/runtime/extras/Extras.h"

namespace skarl2::runtime {

namespace {

constexpr qint64 kMaxContentBytes = 8 << 20;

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
  // With only slashes after the scheme, the search gives npos, which is cut to the length, so the
  // address becomes empty.
  address.remove_prefix(
      std::min(address.find_first_not_of('/', kFileScheme.size()), address.size()));
  for (const std::string_view path : {address, address.substr(0, address.find('?'))}) {
    if (const QString file = FindFile('/' + ToQt(path)); QFileInfo(file).isFile())
      return QUrl::fromLocalFile(file);
  }
  return QUrl("file:///" + ToQt(address));
}

QString FindFileOf(const QUrl& address) {
  return address.isLocalFile() ? QFileInfo(FindFile(address.toLocalFile())).canonicalFilePath()
                               : QString();
}

bool IsWebAddress(const QUrl& address) {
  return address.scheme() == u"http" || address.scheme() == u"https";
}

Fetcher::Fetcher() : transfers_(std::make_unique<QObject>()) {}

// Defined here, where QObject is a complete type; the header only declares it.
Fetcher::~Fetcher() = default;

void Fetcher::Fetch(const QUrl& address, Receiver receiver) {
  if (!IsWebAddress(address)) {
    receiver(address, ReadLocalFile(address));
    return;
  }
  if (Extras* extras = GetExtras()) {
    extras->Get(address, *transfers_, kMaxContentBytes, std::move(receiver));
  } else {
    receiver(address, std::nullopt);
  }
}

}  // namespace skarl2::runtime
