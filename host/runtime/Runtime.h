#pragma once

#include "host/runtime/Automation.h"
#include "host/runtime/RuntimeLinks.h"
#include "host/runtime/core/Clock.h"
#include "host/runtime/core/Journal.h"
#include "host/runtime/core/PanelTree.h"
#include "host/runtime/core/Skarl.h"
#include "host/runtime/desktop/Desktop.h"
#include "host/runtime/drawing/Canvas.h"
#include "host/runtime/drawing/FontTable.h"
#include "host/runtime/drawing/Surface.h"
#include "host/runtime/input/Input.h"
#include "host/runtime/schemes/SchemeManager.h"
#include "host/runtime/system/Localize.h"
#include "host/runtime/system/System.h"
#include "host/runtime/windows/Painter.h"
#include "host/runtime/windows/WindowStack.h"

namespace skarl2::runtime {

// All the state of the GUI runtime. Each part is given the parts below it that it uses, and reaches
// those above it through the links.
struct Runtime {
  // The runtime of the process, built on first use. Its address never changes.
  static Runtime& Get();
  // Puts a fresh runtime in the place of the present one.
  static void Reset();

  IFileSystem* fileSystem = nullptr;  // Known from `ISkarl::Init` on.
  RuntimeLinks links{*this};          // First, since every part may reach the others through it.
  Clock clock;
  Journal journal;
  Desktop desktop{clock, links, links, links};
  FontTable fonts;
  Canvas canvas;
  PanelTree tree{links};
  WindowStack windows{tree, desktop, links, links};
  Painter painter{tree, windows, canvas, desktop, clock, journal};
  Input input{tree, windows, painter, desktop, clock, links, links};
  Surface surface{{canvas, desktop, fonts, links, journal, localize, links, painter, tree, schemes,
                   skarl, windows}};
  SchemeManager schemes{{fileSystem, journal, fonts, canvas, tree, links}};
  Localize localize{journal, system};
  System system{fileSystem, clock, journal, links};
  Skarl skarl{
      {fileSystem, clock, journal, desktop, tree, windows, painter, input, schemes, system, links}};
  Automation automation{*this};
};

}  // namespace skarl2::runtime
