// A page for the browser, from the web or from the client's own pages, read and laid out as the
// browser shows it.

#include <cstdlib>

#include <QGuiApplication>

#include "host/runtime/browser/Page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QGuiApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    static int argc = 1;
    static char name[] = "fuzz_pages";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
  const QString source =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  skarl2::runtime::Page page(QUrl("https://pages.invalid/page.html"), source, {});
  if (!page.IsTooDeep()) page.size();
  return 0;
}
