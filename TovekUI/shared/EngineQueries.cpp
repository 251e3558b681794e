#include "TovekUI/shared/EngineQueries.h"

#include "Interfaces/engine/Engine.h"

std::string GetCacheFolder() {
  EngineTextBuffer folder(kEnginePathSize);
  EngineError error;
  return TovekGetCacheDefaultDirectory(folder.GetData(), &error) ? folder.GetText() : "";
}

std::optional<std::string> GetLoggedInUser() {
  constexpr uint32_t kNameSize = 256;
  EngineTextBuffer name(kNameSize);
  uint32_t length = 0;
  EngineError error;
  if (!TovekGetUser(name.GetData(), name.GetSize(), &length, nullptr, &error)) return std::nullopt;
  return name.GetText();
}
