#include "host/runtime/schemes/SchemeManager.h"

#include "Interfaces/filesystem/IFileSystem.h"
#include "host/runtime/core/Journal.h"

namespace skarl2::runtime {

namespace {

int Rescale(int value, int from, int to) {
  return from > 0 ? static_cast<int>(std::int64_t{value} * to / from) : value;
}

}  // namespace

SchemeHandle SchemeManager::LoadSchemeFromFile(std::string_view file, std::string_view tag) {
  auto scheme = std::make_unique<Scheme>(parts_, *this, file, tag);
  if (!scheme->Load()) return kNoScheme;
  schemes_.push_back(std::move(scheme));
  return static_cast<SchemeHandle>(schemes_.size());
}

void SchemeManager::ReloadSchemes() {
  for (const auto& scheme : schemes_)
    scheme->Load();
  parts_.surroundings.OnSchemesReloaded();
}

SchemeHandle SchemeManager::GetDefaultScheme() const {
  return schemes_.empty() ? kNoScheme : SchemeHandle{1};
}

SchemeHandle SchemeManager::GetScheme(std::string_view tag) const {
  for (std::size_t position = schemes_.size(); position > 0; --position) {
    if (text::EqualsNoCase(schemes_[position - 1]->GetTag(), tag))
      return static_cast<SchemeHandle>(position);
  }
  return kNoScheme;
}

IScheme* SchemeManager::GetIScheme(SchemeHandle scheme) {
  return scheme != kNoScheme && scheme <= schemes_.size() ? schemes_[scheme - 1].get() : nullptr;
}

Bitmap* SchemeManager::GetImage(std::string_view name, bool /*filtered*/) {
  if (name.empty()) return nullptr;
  auto found = images_.find(name);
  if (found == images_.end())
    found = images_.try_emplace(std::string(name), parts_.canvas, ReadImageFile(name)).first;
  return &found->second;
}

Bitmap* SchemeManager::GetIconImage(std::string_view name, bool filtered) {
  return GetImage(name, filtered);
}

int SchemeManager::GetProportionalScaledValue(int normalized) const {
  const SchemeSurroundings& surroundings = parts_.surroundings;
  return Rescale(normalized, surroundings.GetProportionalBase().wide,
                 surroundings.GetScreenSize().wide);
}

int SchemeManager::GetProportionalNormalizedValue(int scaled) const {
  const SchemeSurroundings& surroundings = parts_.surroundings;
  return Rescale(scaled, surroundings.GetScreenSize().wide,
                 surroundings.GetProportionalBase().wide);
}

QByteArray SchemeManager::ReadImageFile(std::string_view name) const {
  for (const char* extension : {".svg", ".png"}) {
    if (!parts_.fileSystem) break;
    if (const auto content = parts_.fileSystem->ReadFile(std::string(name) + extension))
      return QByteArray::fromStdString(*content);
  }
  parts_.journal.NoteMissing(name);
  return {};
}

}  // namespace skarl2::runtime
