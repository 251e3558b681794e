/*
 * Turns a library's name into a file inside the client's folder, opens it with dlopen and keeps
 * the handle in a smart pointer whose deleter calls dlclose.
 */
#include "host/os/processes/Library.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "Interfaces/Text.h"
#include "host/os/files/Folders.h"
#include "host/os/files/Paths.h"

namespace os {

std::string Library::FileName(std::string_view name) {
  constexpr std::string_view kForeignEnding = ".dll";
  if (!text::EndsWithNoCase(name, kForeignEnding)) return std::string(name);
  name.remove_suffix(kForeignEnding.size());
  return std::string(name) + ".so";
}

Library Library::Load(std::string_view name) {
  Library library;
  // "a.dll" gives the candidates "a.so" and "a.dll.so", while "a" gives "a" and "a.so".
  for (const std::string& candidate : {FileName(name), std::string(name) + ".so"}) {
    const std::filesystem::path file = ResolvePath(candidate, ClientFolder());
    std::error_code ignored;
    if (!is_regular_file(file, ignored) || !IsInsideFolder(file, ClientFolder())) continue;
    library.handle_.reset(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
    if (!library) std::fprintf(stderr, "%s\n", dlerror());
    // The first candidate that is a regular file inside the folder decides, even when dlopen
    // rejects it.
    break;
  }
  return library;
}

void* Library::FindSymbol(const char* name) const {
  return handle_ ? dlsym(handle_.get(), name) : nullptr;
}

void Library::Closer::operator()(void* handle) const {
  dlclose(handle);
}

}  // namespace os
