#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <link.h>

#include <string>
#include <vector>

#include "host/os/files/Folders.h"

namespace test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

// The libraries that a loaded library asked for.
std::vector<std::string> GetNeeded(const std::string& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  link_map* map = nullptr;
  if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) return {};
  const char* names = nullptr;
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) names = reinterpret_cast<const char*>(entry->d_un.d_ptr);
  }
  std::vector<std::string> needed;
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_NEEDED) needed.emplace_back(names + entry->d_un.d_val);
  }
  dlclose(handle);
  return needed;
}

// They bring many more along, and are opened only when a page first asks for them.
TEST(LibrariesTest, TheRuntimeStartsWithoutTheNetworkAndPrinting) {
  const std::vector<std::string> needed = GetNeeded(os::ClientFolder() / "bin/skarl2.so");
  EXPECT_THAT(needed, Contains(HasSubstr("Qt6Gui")));
  EXPECT_THAT(needed, Each(AllOf(Not(HasSubstr("Network")), Not(HasSubstr("PrintSupport")))));
}

}  // namespace
}  // namespace test
