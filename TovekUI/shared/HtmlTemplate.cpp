#include "TovekUI/shared/HtmlTemplate.h"

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/shared/WebAddress.h"
#include "skarl2/controls/core/Toolkit.h"

namespace {

constexpr char kTemporaryPage[] = "public/temp.html";
constexpr char kPathId[] = "PLATFORM";
constexpr std::string_view kMark = "%%";

}  // namespace

std::string EscapeHtml(std::string_view plain) {
  constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "&#39;"}};
  std::string escaped(plain);
  for (const auto& [character, entity] : kEntities) {
    escaped = text::ReplaceAll(escaped, character, entity);
  }
  return escaped;
}

std::string FillHtmlTemplate(std::string_view page, const TemplateValues& values,
                             FillPlaces places) {
  TemplateValues unused = values;
  std::string filled;
  while (true) {
    const std::size_t open = page.find(kMark);
    if (open == std::string_view::npos) return filled.append(page);
    filled += page.substr(0, open);
    page.remove_prefix(open);

    const std::size_t close = page.find(kMark, kMark.size());
    const auto value = close == std::string_view::npos
                           ? unused.end()
                           : unused.find(page.substr(kMark.size(), close - kMark.size()));
    if (value == unused.end()) {
      filled += page.front();
      page.remove_prefix(1);
    } else {
      filled += EscapeHtml(value->second);
      page.remove_prefix(close + kMark.size());
      if (places == FillPlaces::kFirstOfEachName) unused.erase(value);
    }
  }
}

std::optional<std::string> WriteTemporaryPage(std::string_view templatePath,
                                              const TemplateValues& values, FillPlaces places) {
  skarl2::IFileSystem& files = *skarl2::GetFileSystem();
  const std::optional<std::string> page = files.ReadFile(templatePath);
  if (!page || !files.WriteFile(kTemporaryPage, FillHtmlTemplate(*page, values, places), kPathId,
                                skarl2::FileAccess::kOwnerOnly)) {
    return std::nullopt;
  }
  const std::optional<std::string> path = files.GetLocalPath(kTemporaryPage, kPathId);
  if (!path) return std::nullopt;
  return MakeFileAddress(*path);
}

void RemoveTemporaryPage() {
  skarl2::GetFileSystem()->RemoveFile(kTemporaryPage, kPathId);
}
