#include "TovekUI/shared/ClientConfig.h"

#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/data/KeyValues.h"

std::string GetClientConfig(std::string_view key) {
  skarl2::KeyValues settings("settings");
  settings.LoadFromFile(*skarl2::GetFileSystem(), "Tovek/Games/TovekUIConfig.qdf", "PLATFORM");
  return settings.GetString(key);
}
