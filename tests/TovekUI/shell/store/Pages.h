#pragma once

#include <string>
#include <string_view>

#include "Interfaces/InterfaceRegistration.h"
#include "Interfaces/module/ISkarlModule.h"
#include "TovekUI/shared/pages/ServicePage.h"
#include "tests/support/client/ClientTest.h"

namespace test {

inline ServicePage& PageOf(skarl2::Panel& window) {
  for (const char* name : {"HTML", "HTMLSellPage"}) {
    if (auto* page = dynamic_cast<ServicePage*>(window.FindChildByName(name))) return *page;
  }
  return Find<ServicePage>(window, "BannerAd");
}

// The HTML that the window's local page has handed to the browser.
inline std::string ShownHtml(skarl2::Panel& window) {
  Settle();
  return ReadFile("Pages/" + std::string(PageOf(window).GetName()) + ".html");
}

// Follows a link that the window's local page has.
inline void FollowLink(skarl2::Panel& window, const std::string& link) {
  ASSERT_THAT(ShownHtml(window), testing::HasSubstr('"' + link + '"'));
  PageOf(window).OnStartURL(link, {}, /*first=*/false);
  Settle();
}

inline bool ActivateModule(const char* version) {
  const bool activated = static_cast<ISkarlModule*>(GetOwnFactory()(version, {}))->Activate();
  Settle();
  return activated;
}

// Makes the engine name that banner page for every app.
inline void NameSponsor(ScriptedEngine& engine, std::string address) {
  engine.Replace(TovekGetSponsorUrl,
                 [address](int32_t, char* url, uint32_t size, uint32_t* length, EngineError*) {
                   *length = static_cast<uint32_t>(address.copy(url, size - 1));
                   return true;
                 });
}

}  // namespace test
