#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interfaces/Text.h"
#include "Interfaces/runtime/ISchemeManager.h"
#include "host/runtime/schemes/Bitmap.h"
#include "host/runtime/schemes/Scheme.h"

namespace skarl2::runtime {

// Loads and owns the schemes and the images.
class SchemeManager final : public ISchemeManager {
 public:
  explicit SchemeManager(const SchemeParts& parts) : parts_(parts) {}

  // ISchemeManager:
  SchemeHandle LoadSchemeFromFile(std::string_view file, std::string_view tag) override;
  void ReloadSchemes() override;
  SchemeHandle GetDefaultScheme() const override;
  SchemeHandle GetScheme(std::string_view tag) const override;
  IScheme* GetIScheme(SchemeHandle scheme) override;
  Bitmap* GetImage(std::string_view name, bool filtered) override;
  Bitmap* GetIconImage(std::string_view name, bool filtered) override;
  int GetProportionalScaledValue(int normalized) const override;
  int GetProportionalNormalizedValue(int scaled) const override;

 private:
  QByteArray ReadImageFile(std::string_view name) const;

  SchemeParts parts_;
  std::vector<std::unique_ptr<Scheme>> schemes_;  // A handle is a position, counted from 1.
  std::map<std::string, Bitmap, text::LessNoCase> images_;
};

}  // namespace skarl2::runtime
