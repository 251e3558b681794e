#include "host/engine/EngineFailure.h"

#include <system_error>

namespace engine {

EngineError ToError(const std::exception& exception) {
  EngineCode code = EngineCode::kUnknown;
  if (const auto* failure = dynamic_cast<const EngineFailure*>(&exception)) {
    code = failure->Code();
  } else if (const auto* system = dynamic_cast<const std::system_error*>(&exception)) {
    if (system->code() == std::errc::no_space_on_device) code = EngineCode::kNotEnoughDiskSpace;
  }
  return EngineError::From(code, exception.what());
}

}  // namespace engine
