#include "TovekUI/shared/pages/SponsorBanner.h"

#include "Interfaces/engine/Engine.h"
#include "TovekUI/shared/EngineQueries.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/pages/LocalPages.h"

std::string GetSponsorURL(int appId) {
  const RegistryValue lastNamed = ClientValue("LastContentProviderURL");
  EngineTextBuffer buffer;
  uint32_t length = 0;
  EngineError error;
  if (TovekGetSponsorUrl(appId, buffer.GetData(), buffer.GetSize(), &length, &error) &&
      error.code == EngineCode::kOk && !buffer.GetText().empty()) {
    lastNamed.SetString(buffer.GetText());
    return buffer.GetText();
  }
  const std::string remembered = lastNamed.GetString().value_or("");
  return remembered.empty() ? kLocalBannerAddress : remembered;
}

MonitorHTML::MonitorHTML(skarl2::Panel* parent, std::string_view name) : ServicePage(parent, name) {
  SetScrollbarsEnabled(false);
  SetNewWindowsOnly(true);
}

bool MonitorHTML::OnStartURL(std::string_view url, std::string_view target, bool first) {
  return first || ServicePage::OnStartURL(url, target, first);
}
