#pragma once

#include <string_view>

#include "Interfaces/Interface.h"
#include "Interfaces/runtime/IImage.h"
#include "Interfaces/runtime/IScheme.h"

namespace skarl2 {

// Loads and owns the schemes and the images.
class ISchemeManager : public IBaseInterface {
 public:
  static constexpr char kVersion[] = "SKARL_Scheme009";

  // Prefers the file under "SKIN". The first scheme loaded is the default; none on failure.
  virtual SchemeHandle LoadSchemeFromFile(std::string_view file, std::string_view tag) = 0;
  virtual void ReloadSchemes() = 0;
  virtual SchemeHandle GetDefaultScheme() const = 0;
  virtual SchemeHandle GetScheme(std::string_view tag) const = 0;
  virtual IScheme* GetIScheme(SchemeHandle scheme) = 0;

  // The name is the path of an ".svg" or ".png" file without its extension. An image is shared by
  // all who ask for it, so they place, size and colour it before each paint; its colour multiplies
  // its pixels. A missing file gives an empty image, and only an empty name gives null.
  virtual IImage* GetImage(std::string_view name, bool filtered = false) = 0;
  // An image for `ISurface::SetNotifyIcon`.
  virtual IImage* GetIconImage(std::string_view name, bool filtered = false) = 0;

  // From the proportional base to the screen, and back.
  virtual int GetProportionalScaledValue(int normalized) const = 0;
  virtual int GetProportionalNormalizedValue(int scaled) const = 0;
};

}  // namespace skarl2
