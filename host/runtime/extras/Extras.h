#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QUrl>

class QObject;
class QTextDocument;

namespace skarl2::runtime {

// The network and printing. They bring many libraries along and most runs need neither, so they
// live in a library of their own, which the runtime opens when one of them is first asked for.
class Extras {
 public:
  // The address is the one that redirections have led to. There is no content after a failure.
  using Receiver = std::function<void(const QUrl& address, std::optional<QByteArray> content)>;

  virtual ~Extras() = default;

  // Answers later, on this thread, unless the owner has gone by then; its going ends the transfer.
  // More than `maxBytes` of content is a failure.
  virtual void Get(const QUrl& address, QObject& owner, qint64 maxBytes, Receiver receiver) = 0;
  // Shows the print dialog, which prints the document and owns it from now on.
  virtual void OfferPrinting(std::unique_ptr<QTextDocument> document) = 0;
};

// What the library exports: a function that takes no arguments and answers its `Extras`.
inline constexpr char kExtrasExportName[] = "CreateRuntimeExtras";
using ExtrasFactory = Extras* (*)();

// Opens the library on the first call; null when it cannot be had.
Extras* GetExtras();

}  // namespace skarl2::runtime
