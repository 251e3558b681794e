#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Interfaces/runtime/IInput.h"
#include "Interfaces/runtime/ILocalize.h"
#include "Interfaces/runtime/IPanelTree.h"
#include "Interfaces/runtime/ISchemeManager.h"
#include "Interfaces/runtime/ISkarl.h"
#include "Interfaces/runtime/ISurface.h"
#include "Interfaces/runtime/ISystem.h"

// The toolkit's way to the GUI runtime and the filesystem.
namespace skarl2 {

class IFileSystem;
class IKeyValuesSystem;

// Takes the interfaces below from the factories, before any panel exists. False when one is
// missing.
bool InitToolkitInterfaces(std::string_view moduleName,
                           std::span<const InterfaceFactory> factories);

// The answer of the first factory that knows the name. Null factories are skipped.
void* FindInterfaceInFactories(const char* versionName,
                               std::span<const InterfaceFactory> factories);

// The name by which the runtime tells this module's panels from those of others.
std::string_view GetToolkitModuleName();

// Null until found by `InitToolkitInterfaces`.
ISkarl* GetSkarl();
IPanelTree* GetPanelTree();
ISurface* GetSurface();
ISchemeManager* GetSchemeManager();
ISystem* GetSystem();
IInput* GetInput();
ILocalize* GetLocalize();
IFileSystem* GetFileSystem();
IKeyValuesSystem* GetKeyValuesSystem();

// The localised text of a known "#" token; any other text as it stands.
std::u16string Localize(std::string_view textOrToken);

// The same, with its places "%s1" to "%s9" filled.
std::u16string Localize(std::string_view textOrToken,
                        std::initializer_list<std::u16string_view> arguments);

}  // namespace skarl2
