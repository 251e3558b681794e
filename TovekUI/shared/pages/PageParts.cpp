#include "TovekUI/shared/pages/PageParts.h"

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/SafeNames.h"
#include "TovekUI/shared/WebAddress.h"
#include "skarl2/controls/core/Toolkit.h"

using namespace skarl2;

namespace {

constexpr std::string_view kPartStart = "<!-- part ";
constexpr std::string_view kInnerPlace = "%%inner%%";
constexpr const char* kPalette[] = {"Well", "Surface", "TextBright", "Text", "TextDim", "Accent"};

std::optional<std::string> ReadParts(std::string_view language) {
  return GetFileSystem()->ReadFile("Tovek/pages/parts_" + MakeSafeName(language) + ".html");
}

}  // namespace

PageParts::PageParts() {
  std::optional<std::string> source = ReadParts(GetLanguage());
  source_ = source ? std::move(*source) : ReadParts("english").value_or("");

  ISchemeManager& schemes = *GetSchemeManager();
  if (IScheme* scheme = schemes.GetIScheme(schemes.GetDefaultScheme())) {
    for (const char* name : kPalette) {
      const Color color = scheme->GetColor(name, {});
      commonValues_[name] = text::Format("#%02x%02x%02x", color.r, color.g, color.b);
    }
  }
  const std::string image = FindImageAddress("Tovek/pages/cover");
  commonValues_["images"] = image.substr(0, image.rfind('/'));
}

std::string PageParts::Fill(std::string_view name, TemplateValues values,
                            std::string_view innerHtml) const {
  values.insert(commonValues_.begin(), commonValues_.end());
  const std::string_view part = Find(name);
  const std::size_t place = part.find(kInnerPlace);
  if (place == std::string_view::npos) return FillHtmlTemplate(part, values);
  return FillHtmlTemplate(part.substr(0, place), values) + std::string(innerHtml) +
         FillHtmlTemplate(part.substr(place + kInnerPlace.size()), values);
}

std::string_view PageParts::Find(std::string_view name) const {
  const std::string heading = std::string(kPartStart) + std::string(name) + " -->";
  const std::size_t start = source_.find(heading);
  if (start == std::string::npos) return {};
  const std::string_view rest = std::string_view(source_).substr(start + heading.size());
  return text::Trim(rest.substr(0, rest.find(kPartStart)));
}

std::string FindImageAddress(std::string_view name) {
  for (const char* extension : {".svg", ".png", ".jpg"}) {
    const std::string file = std::string(name) + extension;
    if (!GetFileSystem()->FileExists(file)) continue;
    if (const auto path = GetFileSystem()->GetLocalPath(file)) return MakeFileAddress(*path);
  }
  return {};
}
