#pragma once

#include "Interfaces/runtime/Geometry.h"

namespace skarl2 {
class IFileSystem;
}

namespace skarl2::runtime {

class Canvas;
class FontTable;
class PanelTree;
struct Journal;

// What the schemes ask of the runtime that rests on them.
class SchemeSurroundings {
 public:
  virtual Size GetScreenSize() const = 0;
  // What proportional values are scaled from.
  virtual Size GetProportionalBase() const = 0;
  // Every panel may look different.
  virtual void OnSchemesReloaded() = 0;

 protected:
  ~SchemeSurroundings() = default;
};

// What the schemes, with their fonts and borders, use of the runtime.
struct SchemeParts {
  IFileSystem* const& fileSystem;  // Null until the runtime is given one.
  Journal& journal;
  FontTable& fonts;
  Canvas& canvas;
  const PanelTree& tree;
  SchemeSurroundings& surroundings;
};

}  // namespace skarl2::runtime
