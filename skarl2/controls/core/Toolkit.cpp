/*
 * Connects this module to the GUI runtime by looking up each interface once and keeping the
 * pointers for the whole process. `InitToolkitInterfaces` fills one slot per interface type
 * through `FindInterfaceInFactories`, and the getters just read those slots, so it must run before
 * code that uses their results. The `Localize` functions build on the same slots to turn tokens
 * into text.
 */
#include "skarl2/controls/core/Toolkit.h"

#include <clocale>

#include "Interfaces/Text.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "skarl2/controls/data/KeyValues.h"

namespace skarl2 {

namespace {

constexpr std::size_t kMaxModuleName = 255;

// One variable for each interface type. Constant initialization makes it null before any static
// object's constructor runs, so an early getter call reads null.
template <typename Interface>
constinit Interface* slot = nullptr;

// Fills every slot, in order, and says whether all were found.
template <typename... Interfaces>
bool FillSlots(std::span<const InterfaceFactory> factories) {
  ((slot<Interfaces> =
        static_cast<Interfaces*>(FindInterfaceInFactories(Interfaces::kVersion, factories))),
   ...);
  // The fold above does not stop at a failure, so the slots after a missing interface are filled
  // too; only this result tells of the gap.
  return (slot<Interfaces> && ...);
}

std::string& ModuleName() {
  static auto* name = new std::string;  // Static objects ask for it until the process ends.
  return *name;
}

}  // namespace

bool InitToolkitInterfaces(std::string_view moduleName,
                           std::span<const InterfaceFactory> factories) {
  ModuleName() = text::Truncate(moduleName, kMaxModuleName);
  // Numbers keep the "C" locale, so that files read the same everywhere.
  for (int category : {LC_CTYPE, LC_TIME, LC_COLLATE, LC_MONETARY})
    std::setlocale(category, "");

  // The result is kept rather than acted on at once, so that a runtime that was found is still
  // initialized when another interface is missing.
  const bool complete = FillSlots<ISkarl, IPanelTree, ISurface, ISchemeManager, ISystem, IInput,
                                  ILocalize, IFileSystem, IKeyValuesSystem>(factories);
  // Nothing below can run without the runtime itself, so this is the one missing interface that
  // ends the setup early.
  if (!GetSkarl()) return false;
  GetSkarl()->Init(factories);
  if (GetKeyValuesSystem()) GetKeyValuesSystem()->RegisterSizeofKeyValues(sizeof(KeyValues));
  return complete;
}

void* FindInterfaceInFactories(const char* versionName,
                               std::span<const InterfaceFactory> factories) {
  for (InterfaceFactory factory : factories) {
    // The order of the factories decides: when two know the name, the earlier one supplies the
    // interface.
    if (void* found = factory ? factory(versionName, nullptr) : nullptr) return found;
  }
  return nullptr;
}

std::string_view GetToolkitModuleName() {
  // The view points into the stored string, so a later `InitToolkitInterfaces` call can invalidate
  // it.
  return ModuleName();
}

ISkarl* GetSkarl() {
  return slot<ISkarl>;
}

IPanelTree* GetPanelTree() {
  return slot<IPanelTree>;
}

ISurface* GetSurface() {
  return slot<ISurface>;
}

ISchemeManager* GetSchemeManager() {
  return slot<ISchemeManager>;
}

ISystem* GetSystem() {
  return slot<ISystem>;
}

IInput* GetInput() {
  return slot<IInput>;
}

ILocalize* GetLocalize() {
  return slot<ILocalize>;
}

IFileSystem* GetFileSystem() {
  return slot<IFileSystem>;
}

IKeyValuesSystem* GetKeyValuesSystem() {
  return slot<IKeyValuesSystem>;
}

std::u16string Localize(std::string_view textOrToken) {
  if (textOrToken.starts_with('#')) {
    // Only text with a leading "#" needs the localizer here. An unknown token falls through and is
    // shown whole, "#" included.
    if (auto localized = GetLocalize()->FindToken(textOrToken)) return std::u16string(*localized);
  }
  return text::ToWide(textOrToken);
}

std::u16string Localize(std::string_view textOrToken,
                        std::initializer_list<std::u16string_view> arguments) {
  // The format text is itself localized first, so a translation can place the arguments in its own
  // order.
  return GetLocalize()->ConstructString(Localize(textOrToken), arguments);
}

}  // namespace skarl2
