#include "TovekUI/shared/EngineQueries.h"

#include "Interfaces/engine/Engine.h"
#include "TovekUI/shared/EngineErrorReporter.h"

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

std::string GetCurrentEmailAddress() {
  EngineTextBuffer address;
  uint32_t length = 0;
  EngineError error;
  TovekGetCurrentEmailAddress(address.GetData(), address.GetSize(), &length, &error);
  return ReportEngineError(error) ? address.GetText() : "";
}
