#include "TovekUI/games/drivers/DriverCheckAppSettings.h"

#include "TovekUI/shared/RegistryValue.h"

namespace {

using Subject = DriverCheckAppSettings::Subject;

constexpr std::pair<const char*, int Subject::*> kSubjectValues[] = {
    {"dxsupport_crc", &Subject::tableChecksum},
    {"vendorid", &Subject::vendorId},
    {"deviceid", &Subject::deviceId},
};

RegistryValue VideoValue(int appId, const std::string& name) {
  return AppValue(appId, "vid\\" + name);
}

}  // namespace

DriverCheckAppSettings::DriverCheckAppSettings(int appId) : appId_(appId) {
  for (const auto& [name, member] : kSubjectValues)
    subject_.*member = VideoValue(appId_, name).GetInt().value_or(0);
  for (std::size_t flag = 0; flag < flags_.size(); ++flag)
    flags_[flag] = VideoValue(appId_, kFlagNames[flag]).IsOn();
}

void DriverCheckAppSettings::SetSubject(const Subject& subject) {
  if (subject == subject_) return;
  subject_ = subject;
  flags_ = {};
  Save();
}

bool DriverCheckAppSettings::IsWarningOff(DriverWarningKind kind) const {
  const auto flag = static_cast<std::size_t>(kind);
  return flag < kUploaded && flags_[flag];
}

bool DriverCheckAppSettings::SetWarningOff(DriverWarningKind kind, bool off) {
  const auto flag = static_cast<std::size_t>(kind);
  return flag >= kUploaded || SetFlag(flag, off);
}

bool DriverCheckAppSettings::SetFlag(std::size_t flag, bool value) {
  return std::exchange(flags_[flag], value) == value || Save();
}

bool DriverCheckAppSettings::Save() const {
  bool saved = true;
  for (const auto& [name, member] : kSubjectValues)
    saved = VideoValue(appId_, name).SetInt(subject_.*member) && saved;
  for (std::size_t flag = 0; flag < flags_.size(); ++flag)
    saved = VideoValue(appId_, kFlagNames[flag]).SetInt(flags_[flag]) && saved;
  return saved;
}
