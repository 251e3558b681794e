#pragma once

#include <string_view>

#include "Interfaces/runtime/Color.h"
#include "Interfaces/runtime/Geometry.h"
#include "Interfaces/runtime/Handles.h"

namespace skarl2 {

// The edge of a panel, owned by its scheme. It stays valid when the schemes are reloaded.
class IBorder {
 public:
  // Paints along the edges of a panel, inside that panel's draw context.
  virtual void Paint(RuntimePanel panel) = 0;
  // Paints along the edges of a rectangle of the current draw context.
  virtual void Paint(Rect rect) = 0;
  virtual Inset GetInset() const = 0;
  // A panel rounds its background to match.
  virtual int GetCornerRadius() const = 0;

 protected:
  ~IBorder() = default;
};

// The colours, fonts, borders and settings of one look. Names are found in any case, and "/" leads
// into a group.
class IScheme {
 public:
  virtual Color GetColor(std::string_view name, Color fallback) const = 0;
  // These answer none, null or empty for a name that the scheme lacks.
  virtual FontHandle GetFont(std::string_view name, bool proportional = false) = 0;
  virtual IBorder* GetBorder(std::string_view name) = 0;
  virtual std::string_view GetSettingString(std::string_view name) const = 0;

 protected:
  ~IScheme() = default;
};

}  // namespace skarl2
