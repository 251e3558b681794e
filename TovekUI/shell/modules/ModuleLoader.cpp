#include "TovekUI/shell/modules/ModuleLoader.h"

#include <utility>

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/Text.h"
#include "Interfaces/debug/Debug.h"
#include "Interfaces/filesystem/IFileSystem.h"
#include "Interfaces/module/ClientEntry.h"
#include "skarl2/controls/core/Messages.h"
#include "skarl2/controls/core/Toolkit.h"

using skarl2::GetFileSystem;
using skarl2::KeyValues;

namespace {

const InterfaceRegistration kRegistration(ISkarlModuleLoader::kVersion, []() -> void* {
  return static_cast<ISkarlModuleLoader*>(&GetModuleLoader());
});

bool NamesThisLibrary(std::string_view library) {
  return text::EqualsNoCase(os::Library::FileName(library),
                            os::Library::FileName(client_entry::kLibrary));
}

// Empty after a failure, which is logged.
os::Library LoadPlugIn(const std::string& name) {
  const auto path = GetFileSystem()->GetLocalPath(os::Library::FileName(name));
  if (!path) {
    Error("Platform Error: couldn't find %s, not loading\n", name.c_str());
    return {};
  }
  GetFileSystem()->GetLocalCopy(*path);
  os::Library library = os::Library::Load(*path);
  if (!library) Error("Platform Error: bad module '%s', not loading\n", name.c_str());
  return library;
}

bool CheckStep(bool succeeded) {
  if (!succeeded) skarl2::GetSkarl()->ErrorPrintf("Platform Error: module failed to initialize\n");
  return succeeded;
}

}  // namespace

bool CSkarlSystemModuleLoader::LoadModules(std::span<const InterfaceFactory> factories,
                                           bool includeAppEntries) {
  KeyValues list("Platform");
  if (!list.LoadFromFile(*GetFileSystem(), "tovek/games/PlatformMenu.qdf", "PLATFORM"))
    return false;
  bool loadedAll = true;
  for (const KeyValues& entry : list.FindKey("Menu", /*create=*/true)->SubKeys()) {
    if (includeAppEntries || !entry.GetBool("TovekApp")) loadedAll &= LoadModule(entry);
  }
  return InitializeModules(factories) && loadedAll;
}

bool CSkarlSystemModuleLoader::LoadModule(const KeyValues& listEntry) {
  const std::string libraryName = listEntry.GetString("dll");
  const std::string version = listEntry.GetString("interface");
  ModuleEntry entry{.name = listEntry.GetName(),
                    .label = listEntry.GetString("MenuName", "< unknown >"),
                    .hidden = listEntry.GetBool("Hidden"),
                    .factory = GetOwnFactory()};
  if (!NamesThisLibrary(libraryName)) {
    entry.library = LoadPlugIn(libraryName);
    if (!entry.library) return false;
    entry.factory = entry.library.GetFactory();
  }
  if (entry.factory) entry.module = static_cast<ISkarlModule*>(entry.factory(version.c_str(), {}));
  if (!entry.module) {
    Error("Platform Error: module version ('%s, %s) invalid, not loading\n", libraryName.c_str(),
          version.c_str());
    return false;
  }
  modules_.push_back(std::move(entry));
  return true;
}

bool CSkarlSystemModuleLoader::InitializeModules(std::span<const InterfaceFactory> factories) {
  bool succeeded = true;
  std::vector<InterfaceFactory> moduleFactories;
  for (const ModuleEntry& entry : modules_) {
    succeeded &= CheckStep(entry.module->Initialize(factories));
    moduleFactories.push_back(entry.factory);
  }
  for (const ModuleEntry& entry : modules_) {
    succeeded &= CheckStep(entry.module->LinkModules(moduleFactories));
    entry.module->SetParentPanel(skarl2::GetSurface()->GetRootPanel());
  }
  initialized_ = true;
  return succeeded;
}

void CSkarlSystemModuleLoader::SuspendModules() {
  for (const ModuleEntry& entry : modules_)
    entry.module->Suspend();
}

void CSkarlSystemModuleLoader::ResumeModules() {
  for (const ModuleEntry& entry : modules_)
    entry.module->Resume();
}

void CSkarlSystemModuleLoader::ShutdownModules() {
  if (std::exchange(shuttingDown_, true)) return;
  SuspendModules();
  PostMessageToModules(
      *skarl2::MakeKeyValues(skarl2::msg::kCommand, skarl2::key::kCommand, "Quit"));
  for (const ModuleEntry& entry : modules_)
    entry.module->Shutdown();
  shuttingDown_ = false;
}

void CSkarlSystemModuleLoader::PostMessageToModules(const KeyValues& message) const {
  for (const ModuleEntry& entry : modules_) {
    const skarl2::RuntimePanel panel = entry.module->GetMainPanel();
    if (panel != skarl2::kNoPanel) skarl2::GetSkarl()->PostMessage(panel, message.MakeCopy());
  }
}

bool CSkarlSystemModuleLoader::IsModuleHidden(int index) const {
  const ModuleEntry* entry = FindEntry(index);
  return entry && entry->hidden;
}

std::string CSkarlSystemModuleLoader::GetModuleLabel(int index) const {
  const ModuleEntry* entry = FindEntry(index);
  return entry ? entry->label : "";
}

InterfaceFactory CSkarlSystemModuleLoader::GetModuleFactory(int index) const {
  const ModuleEntry* entry = FindEntry(index);
  return entry ? entry->factory : nullptr;
}

bool CSkarlSystemModuleLoader::ActivateModuleByName(std::string_view name) {
  for (int index = 0; index < GetModuleCount(); ++index) {
    const ModuleEntry& entry = modules_[index];
    if (text::EqualsNoCase(entry.label, name) || text::EqualsNoCase(entry.name, name))
      return ActivateModule(index);
  }
  return false;
}

bool CSkarlSystemModuleLoader::ActivateModule(int index) {
  const ModuleEntry* entry = FindEntry(index);
  if (entry) entry->module->Activate();
  return entry != nullptr;
}

auto CSkarlSystemModuleLoader::FindEntry(int index) const -> const ModuleEntry* {
  return index >= 0 && index < GetModuleCount() ? &modules_[index] : nullptr;
}

CSkarlSystemModuleLoader& GetModuleLoader() {
  static CSkarlSystemModuleLoader loader;
  return loader;
}
