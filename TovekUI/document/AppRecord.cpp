/*
 * Keeps what the engine says about one app and answers from it. Fill takes a summary that was
 * already read, while Refresh and RefreshSubscription ask the engine about this app alone. A name
 * is kept whole or as the ending that follows another record's name, so a record that others lean
 * on may change its name only after they are made whole. The cache size is asked for on first need
 * and kept until it is reset. A reset, or a change of subscription, is passed on to the document.
 */
#include "TovekUI/document/AppRecord.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/EngineErrorReporter.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/PendingEngineCall.h"
#include "TovekUI/shared/SafeNames.h"

// Clearing the record first also drops a cache size kept from before, and sets namedAfter_ back to
// kNamedAlone, which must hold because the name taken here is whole.
void CAppRecord::Fill(const EngineAppSummary& app) {
  *this = {};
  appId_ = app.id;
  // What the engine keeps is shared rather than copied.
  name_ = text::SharedText::Of(app.name, app.sharedName);
  // A name that fails the check leaves the field empty, and GetCacheFilePath then gives an empty
  // path.
  if (IsSafeName(app.cacheFileName))
    cacheFileName_ = text::SharedText::Of(app.cacheFileName, app.sharedCacheFileName);
  latestVersion_ = app.latestVersion;
  installedVersion_ = app.installedVersion;
  minimumCacheSize_ = app.minimumCacheSizeMb;
  fullCacheSize_ = app.fullCacheSizeMb;
  dependencyCount_ = app.dependencyCount;
  subscribed_ = app.subscribed;
  pending_ = app.pending;
  readHasCache_ = app.cacheSizeMb != 0;
  // An app with nothing to load does not count as complete: 0 of 0 gives false, 500 of 500 gives
  // true.
  readComplete_ = app.content.total != 0 && app.content.done == app.content.total;
}

void CAppRecord::Refresh() {
  Enumerate();
}

// Fields are written only after the engine has answered, so a failure leaves the record as it was.
// The subscription, the kept cache size and the two values read by Fill are not touched here.
bool CAppRecord::Enumerate() {
  const EngineAppStats& sizes = GetTovekDoc().GetAppBufferSizes();
  EngineTextBuffer name(sizes.nameSize);
  EngineTextBuffer latestLabel(sizes.labelSize);
  EngineTextBuffer installedLabel(sizes.labelSize);
  EngineTextBuffer cacheFileName(sizes.cacheFileNameSize);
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

  // Other records may borrow the start of their name from this one. Each of them is made whole
  // while the old name is still in place, since replacing name_ first would change their names
  // too.
  if (const std::string_view fresh = name.GetData(); !IsNamed(fresh)) {
    for (CAppRecord& other : GetTovekDoc().GetAppRecords()) {
      if (other.namedAfter_ != kNamedAlone && GetTovekDoc().GetAppRecord(other.namedAfter_) == this)
        other.NameAlone();
    }
    name_ = text::SharedText(fresh);
    namedAfter_ = kNamedAlone;
    GetTovekDoc().ForgetAppNames();
  }
  cacheFileName_ =
      text::SharedText(IsSafeName(cacheFileName.GetText()) ? cacheFileName.GetText() : "");
  latestVersion_ = app.latestVersion;
  installedVersion_ = app.installedVersion;
  minimumCacheSize_ = app.minimumCacheSizeMb;
  fullCacheSize_ = app.fullCacheSizeMb;
  dependencyCount_ = app.dependencyCount;
  return true;
}

std::string CAppRecord::GetName() const {
  const auto [head, tail] = GetNameParts();
  std::string name;
  name.reserve(head.size() + tail.size());
  return name.append(head).append(tail);
}

// If the record at place 3 is named "Foo" and this one holds " Content" with namedAfter_ 3, the
// parts are "Foo" and " Content". The views point into the records' texts, so don't keep them past
// a change of either name.
std::array<std::string_view, 2> CAppRecord::GetNameParts() const {
  const CAppRecord* head = GetTovekDoc().GetAppRecord(namedAfter_);
  if (namedAfter_ == kNamedAlone || !head) return {name_.view(), {}};
  return {head->name_.view(), name_.view()};
}

// Compares without building the whole name. The sizes must add up, or the two parts could overlap:
// with the head "aba" and the tail "ba", the name "aba" would pass the other two tests.
bool CAppRecord::IsNamed(std::string_view name) const {
  const auto [head, tail] = GetNameParts();
  return name.size() == head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

void CAppRecord::NameAlone() {
  // GetName still needs namedAfter_ to find the head, so the name is put together before the field
  // is reset.
  name_ = text::SharedText(GetName());
  namedAfter_ = kNamedAlone;
}

// Borrowing goes one level deep: a record that is itself named after another is refused, as
// GetNameParts reads only the head's own name_. `place` must be where the document holds `record`,
// because later reads go by it alone. A name equal to the record's leaves an empty ending.
void CAppRecord::NameAfter(const CAppRecord& record, int place, text::SharedTextPool& ends) {
  if (namedAfter_ != kNamedAlone || record.namedAfter_ != kNamedAlone || &record == this ||
      !name_.view().starts_with(record.name_.view()))
    return;
  name_ = ends.Get(name_.view().substr(record.name_.size()));
  namedAfter_ = place;
}

bool CAppRecord::RefreshSubscription() {
  bool subscribed = false;
  bool pending = false;
  EngineError error;
  const bool answered = TovekIsAppSubscribed(appId_, &subscribed, &pending, &error);
  // Not being subscribed is an answer rather than a failure: both flags become false and the call
  // succeeds. Any other error is reported and leaves the flags as they were.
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
  return folder + '/' + cacheFileName_.str() + ".tvc";
}

// The size is kept even when the call fails, so one failure is reported once and not at each later
// question, until ResetCacheSize. An app without a subscription gives 0 and keeps nothing, so the
// engine is asked once it is subscribed.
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

std::optional<bool> CAppRecord::HasCacheAsRead() const {
  if (!subscribed_) return false;
  if (cacheSize_) return *cacheSize_ != 0;  // What the others were told.
  if (!GetTovekDoc().IsAsRefreshed()) return std::nullopt;
  return readHasCache_;
}

std::optional<bool> CAppRecord::IsCompleteAsRead() const {
  if (!GetTovekDoc().IsAsRefreshed()) return std::nullopt;
  return readComplete_;
}

// A failure here is not reported; callers see only that there is nothing.
std::optional<EngineUpdateStats> CAppRecord::GetUpdateStats(EngineUpdateKind kind) const {
  if (GetClient().IsEngineShutDown()) return std::nullopt;
  EngineUpdateStats stats;
  if (EngineError error; !TovekGetAppUpdateStats(appId_, kind, &stats, &error)) return std::nullopt;
  return stats;
}

float CAppRecord::GetPercentLoaded(EngineUpdateKind kind) const {
  const std::optional<EngineUpdateStats> stats = GetUpdateStats(kind);
  if (!stats || stats->total == 0) return 0;
  // Starting with 100.0 keeps the sum in floating point, so 1 of 3 gives about 33.3.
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

// The fallback stands in for a text that is missing, empty or could not be read. Any other text
// goes to ParseInt, whatever it holds.
int CAppRecord::GetUserDefinedInt(std::string_view key, int fallback) const {
  const std::string value = GetUserDefinedText(key);
  return value.empty() ? fallback : text::ParseInt(value);
}
