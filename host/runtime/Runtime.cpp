/*
 * Keeps the one runtime of the process and hands out its interfaces by version name through the
 * exported `CreateInterface`. The first request with a name builds the runtime. A reset rebuilds
 * it in the same storage, so interface pointers given out earlier keep their addresses but meet
 * fresh state.
 */
#include "host/runtime/Runtime.h"

#include <optional>
#include <string_view>

#include "skarl2/controls/data/KeyValuesSystem.h"

namespace skarl2::runtime {

namespace {

// Never destroyed: static objects of the modules may call the runtime until the process ends.
std::optional<Runtime>& Storage() {
  // Building the runtime must not call `Runtime::Get`, which would enter this initialization
  // again; the parts reach each other through references and links instead.
  static auto* storage = new std::optional<Runtime>(std::in_place);
  return *storage;
}

template <typename Interface>
bool Offer(Interface& candidate, std::string_view versionName, void*& found) {
  // The pointer is that of the interface and not of the whole object, so the receiver must cast it
  // back to exactly this interface.
  if (versionName == Interface::kVersion) found = &candidate;
  return found != nullptr;
}

void* FindInterface(std::string_view name) {
  Runtime& runtime = Runtime::Get();
  void* found = nullptr;
  // The first match ends the chain. The key values system is not a member of the runtime, so a
  // reset leaves it as it is.
  const bool known =
      Offer<ISkarl>(runtime.skarl, name, found) || Offer<IPanelTree>(runtime.tree, name, found) ||
      Offer<ISurface>(runtime.surface, name, found) ||
      Offer<ISchemeManager>(runtime.schemes, name, found) ||
      Offer<ISystem>(runtime.system, name, found) || Offer<IInput>(runtime.input, name, found) ||
      Offer<ILocalize>(runtime.localize, name, found) ||
      Offer<IKeyValuesSystem>(ProcessKeyValuesSystem(), name, found) ||
      Offer<IAutomation>(runtime.automation, name, found);
  return known ? found : nullptr;
}

}  // namespace

Runtime& Runtime::Get() {
  return *Storage();
}

void Runtime::Reset() {
  // The old runtime is destroyed before the new one is built, so the two never exist together.
  Storage().emplace();
}

}  // namespace skarl2::runtime

TOVEK_EXPORT void* CreateInterface(const char* versionName, int* returnCode) {
  void* found = versionName ? skarl2::runtime::FindInterface(versionName) : nullptr;
  // The code is optional, and a null name counts as missing.
  if (returnCode) *returnCode = found ? kInterfaceFound : kInterfaceMissing;
  return found;
}
