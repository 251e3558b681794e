#include "TovekUI/shell/startup/HandedOverRequest.h"

#include "Interfaces/module/ClientEntry.h"
#include "TovekUI/shared/RegistryValue.h"

namespace {

const RegistryValue kAppPath{std::string(client_entry::kRequestAppPath)};
const RegistryValue kCommandLine{std::string(client_entry::kRequestCommandLine)};

}  // namespace

HandedOverRequest HandedOverRequest::Read() {
  return {kAppPath.GetString().value_or(""), kCommandLine.GetString().value_or("")};
}

void HandedOverRequest::Clear() {
  kAppPath.SetString("");
  kCommandLine.SetString("");
}
