// A page from the web, laid out on the page thread as the browser lays it out, then drawn, with
// its links found and measured, and laid out again with the resources that it asked for. The
// input is the page, then the content of each resource in turn, each after a zero byte; nothing
// is sent out. It waits for the page thread, so that the input's time is the whole cost.

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <QByteArray>

#include "fuzz/OffscreenApplication.h"
#include "host/runtime/browser/Layout.h"
#include "host/runtime/browser/Page.h"
#include "host/runtime/browser/Preparation.h"

namespace {

using namespace skarl2::runtime;
using skarl2::Rect;

constexpr int kViewWidth = 600;
constexpr Rect kView = {0, 0, kViewWidth, 400};

LaidOutPage LayOutAndWait(PageSource source) {
  Layout layout([source = std::move(source)] { return Page::LayOut(source); });
  while (!layout.IsDone())
    std::this_thread::yield();
  return layout.Take();
}

// Draws the page and goes through its links, as the frames do.
void LookAt(const LaidOutPage& laidOut) {
  if (!laidOut.page) return;
  std::optional<GuardedPage::Access> page;
  while (!(page = laidOut.page.TryLock()))
    std::this_thread::yield();
  (*page)->Render(kView, 1);
  (*page)->Render({0, laidOut.facts.size.tall / 2, kViewWidth, 400}, 2);
  for (const Anchor& anchor : laidOut.facts.anchors) {
    const Rect bounds = (*page)->GetBounds(anchor);
    (*page)->FindLinkAt({bounds.x + bounds.wide / 2, bounds.y + bounds.tall / 2});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartOffscreenApplication();
  const QList<QByteArray> pieces =
      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
  const std::optional<QString> html = PrepareForLayout(QString::fromUtf8(pieces.front()));
  if (!html) return 0;
  PageSource source{.address = QUrl("http://example.invalid/shop/page.html"),
                    .markup = std::make_shared<const Markup>(*html),
                    .width = kViewWidth};
  LaidOutPage first = LayOutAndWait(source);
  LookAt(first);
  if (!first.page) return 0;

  qsizetype next = 1;
  for (const QUrl& address : first.facts.missingResources)
    source.resources[address] = next < pieces.size() ? pieces[next++] : QByteArray();
  LookAt(LayOutAndWait(std::move(source)));
  Layout::WaitForAll();  // The pages are deleted there.
  return 0;
}
