#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <QByteArray>
#include <QUrl>

class QObject;

namespace skarl2::runtime {

// A file address may have its path as it is on disk or percent-encoded, after two or three slashes.
QUrl ParseAddress(std::string_view address);
bool IsWebAddress(const QUrl& address);
// The file on disk that a file address names, with its links followed; empty for none.
QString FindFileOf(const QUrl& address);

// Gets the content behind addresses without waiting for the network. What is still under way when
// it goes is dropped.
class Fetcher {
 public:
  // The address is the one that redirections have led to. There is no content after a failure.
  using Receiver = std::function<void(const QUrl& address, std::optional<QByteArray> content)>;

  Fetcher();
  ~Fetcher();

  // Only a web address is answered later; any other, before this returns.
  void Fetch(const QUrl& address, Receiver receiver);

 private:
  std::unique_ptr<QObject> transfers_;  // Their owner.
};

}  // namespace skarl2::runtime
