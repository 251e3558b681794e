#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "Interfaces/engine/EngineError.h"

namespace engine {

// Thrown inside the engine; the exported functions turn it into an error record.
class EngineFailure : public std::runtime_error {
 public:
  EngineFailure(EngineCode code, const std::string& description)
      : std::runtime_error(description), code_(code) {}

  EngineCode Code() const { return code_; }

 private:
  EngineCode code_;
};

inline void Require(bool condition, EngineCode code, const char* description) {
  if (!condition) throw EngineFailure(code, description);
}

EngineError ToError(const std::exception& exception);

// Runs the work and answers how it ended.
template <typename Work>
EngineError Attempt(const Work& work) {
  try {
    work();
    return {};
  } catch (const std::exception& exception) {
    return ToError(exception);
  }
}

}  // namespace engine
