// A page for the browser, read and laid out as the browser shows it. It is a local page, which may
// name files, in an empty folder; a web address would send its images' requests out.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "fuzz/OffscreenApplication.h"
#include "host/runtime/browser/Page.h"
#include "host/runtime/browser/Preparation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartOffscreenApplication();
  const QString source =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  static const QUrl address = QUrl::fromLocalFile(QString::fromStdString(
      (std::filesystem::temp_directory_path() / "fuzz-pages" / "page.html")));
  const std::optional<QString> html = skarl2::runtime::PrepareForLayout(source);
  if (!html) return 0;
  skarl2::runtime::PageSource page{
      .address = address, .markup = std::make_shared<const skarl2::runtime::Markup>(*html)};
  page.width = 600;
  if (const auto laidOut = skarl2::runtime::Page::LayOut(std::move(page))) laidOut->size();
  return 0;
}
