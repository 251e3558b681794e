#include "TovekUI/document/AppRecord.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/SafeNames.h"

void CAppRecord::Fill(const EngineAppSummary& app, const EngineAppStats& sizes) {
  *this = {};
  appId_ = app.id;
  bufferSizes_ = sizes;
  name_ = app.name;
  cacheFileName_ = IsSafeName(app.cacheFileName) ? app.cacheFileName : "";
  latestVersion_ = app.latestVersion;
  installedVersion_ = app.installedVersion;
  minimumCacheSize_ = app.minimumCacheSizeMb;
  fullCacheSize_ = app.fullCacheSizeMb;
  dependencyCount_ = app.dependencyCount;
  subscribed_ = app.subscribed;
  pending_ = app.pending;
}

void CAppRecord::Refresh() {
  Enumerate();
}

bool CAppRecord::Enumerate() {
  EngineTextBuffer name(bufferSizes_.nameSize);
  EngineTextBuffer latestLabel(bufferSizes_.labelSize);
  EngineTextBuffer installedLabel(bufferSizes_.labelSize);
  EngineTextBuffer cacheFileName(bufferSizes_.cacheFileNameSize);
  EngineApp app{.name = name.GetData(),
                .nameSize = name.GetSize(),
                .latestLabel = latestLabel.GetData(),
                .latestLabelSize = latestLabel.GetSize(),
                .installedLabel = installedLabel.GetData(),
                .installedLabelSize = installedLabel.GetSize(),
                .cacheFileName = cacheFileName.GetData(),
                .cacheFileNameSize = cacheFileName.GetSize(),
                .id = appId_};
  if (EngineError error; !TovekEnumerateApp(appId_, &app, &error)) {
    ReportEngineError(error);
    return false;
  }

  if (name_ != name.GetData()) {
    name_ = name.GetText();
    GetTovekDoc().ForgetAppNames();
  }
  cacheFileName_ = IsSafeName(cacheFileName.GetText()) ? cacheFileName.GetText() : "";
  latestVersion_ = app.latestVersion;
  installedVersion_ = app.installedVersion;
  minimumCacheSize_ = app.minimumCacheSizeMb;
  fullCacheSize_ = app.fullCacheSizeMb;
  dependencyCount_ = app.dependencyCount;
  return true;
}

bool CAppRecord::RefreshSubscription() {
  bool subscribed = false;
  bool pending = false;
  EngineError error;
  const bool answered = TovekIsAppSubscribed(appId_, &subscribed, &pending, &error);
  if (!answered && error.code != EngineCode::kNotSubscribed) {
    ReportEngineError(error);
    return false;
  }
  if (subscribed_ != (answered && subscribed) || pending_ != (answered && pending))
    GetTovekDoc().NoteGamesChanged();
  subscribed_ = answered && subscribed;
  pending_ = answered && pending;
  return true;
}

void CAppRecord::ResetCacheSize() {
  cacheSize_.reset();
  GetTovekDoc().NoteGamesChanged();
}

std::string CAppRecord::GetCacheFilePath() const {
  const std::string folder = GetCacheFolder();
  if (folder.empty() || cacheFileName_.empty()) return {};
  return folder + '/' + cacheFileName_ + ".tvc";
}

int CAppRecord::GetCacheSize() const {
  if (!subscribed_) return 0;
  if (!cacheSize_) {
    int32_t size = 0;
    const EngineError error =
        PendingEngineCall::Run(EngineBlockingMode::kShared, TovekGetAppCacheSize, appId_, &size);
    cacheSize_ = size;
    ReportEngineError(error, kReportWithRelogin);
  }
  return *cacheSize_;
}

std::optional<EngineUpdateStats> CAppRecord::GetUpdateStats(EngineUpdateKind kind) const {
  EngineUpdateStats stats;
  if (EngineError error; !TovekGetAppUpdateStats(appId_, kind, &stats, &error)) return std::nullopt;
  return stats;
}

float CAppRecord::GetPercentLoaded(EngineUpdateKind kind) const {
  const std::optional<EngineUpdateStats> stats = GetUpdateStats(kind);
  if (!stats || stats->total == 0) return 0;
  return static_cast<float>(100.0 * stats->done / stats->total);
}

std::string CAppRecord::GetUserDefinedText(std::string_view key) const {
  EngineTextBuffer value;
  uint32_t length = 0;
  EngineError error;
  const bool found = TovekGetAppUserDefinedInfo(appId_, std::string(key).c_str(), value.GetData(),
                                                value.GetSize(), &length, &error);
  return found ? value.GetText() : std::string();
}

int CAppRecord::GetUserDefinedInt(std::string_view key, int fallback) const {
  const std::string value = GetUserDefinedText(key);
  return value.empty() ? fallback : text::ParseInt(value);
}
