#include "TovekUI/shared/pages/ServicePage.h"

#include <utility>

#include "Interfaces/filesystem/IFileSystem.h"
#include "TovekUI/shared/Client.h"
#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/WebAddress.h"
#include "TovekUI/shared/pages/LocalPages.h"
#include "skarl2/controls/core/Messages.h"

using namespace skarl2;

namespace {

constexpr char kProtocol[] = "tovek";
constexpr char kPathId[] = "PLATFORM";
constexpr double kSecondsBetweenChecks = 1;
// Says why a local page is missing.
constexpr char kUnwritablePage[] = "Tovek/cached/unwritable_english.html";

}  // namespace

ServicePage::ServicePage(Panel* parent, std::string_view name) : HTML(parent, name) {
  AddCustomURLHandler(kProtocol, this);
}

const ClassMessageMap& ServicePage::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("ServicePage", HTML::GetMessageMap(),
                       {{skarl2::msg::kCustomURL, &ServicePage::OnCustomURL, skarl2::key::kUrl}});
  return map;
}

void ServicePage::OpenURL(std::string_view url, bool force) {
  address_ = url;
  forced_ = force;
  localHtml_.clear();
  showsUnwritable_ = false;
  if (IsLocalPageAddress(address_)) return ShowLocalPageIfChanged();
  HTML::OpenURL(address_, force);
}

void ServicePage::OnThink() {
  HTML::OnThink();
  // A local page shows what the engine says, and once it is shut down it says nothing.
  if (IsLocalPageAddress(address_) && GetSystem()->GetFrameTime() >= nextCheckTime_ &&
      !GetClient().IsEngineShutDown()) {
    ShowLocalPageIfChanged();
  }
}

// The browser reads files, so the page goes through one.
void ServicePage::ShowLocalPageIfChanged() {
  nextCheckTime_ = GetSystem()->GetFrameTime() + kSecondsBetweenChecks;
  std::string html = RenderLocalPage(address_);
  if (html == localHtml_) return;
  localHtml_ = std::move(html);

  IFileSystem& files = *GetFileSystem();
  const std::string file = "Pages/" + std::string(GetName()) + ".html";
  const bool written = files.WriteFile(file, localHtml_, kPathId, FileAccess::kOwnerOnly);
  if (const auto path = written ? files.GetLocalPath(file, kPathId) : std::nullopt) {
    showsUnwritable_ = false;
    return HTML::OpenURL(MakeFileAddress(*path), forced_);
  }
  localHtml_.clear();  // Written at the next check, once there is room.
  if (std::exchange(showsUnwritable_, true)) return;
  std::optional<std::string> page =
      files.GetLocalPath("Tovek/cached/unwritable_" + GetLanguage() + ".html");
  if (!page) page = files.GetLocalPath(kUnwritablePage);
  // Without a page the browser answers the local address itself with its error page.
  HTML::OpenURL(page ? MakeFileAddress(*page) : address_, forced_);
}

void ServicePage::OnCustomURL(std::string_view request) {
  GetClient().DispatchURL(std::string(kProtocol) + "://" + std::string(request));
}
