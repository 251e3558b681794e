#include "Interfaces/InterfaceRegistration.h"
#include "TovekUI/shared/ClientConfig.h"
#include "TovekUI/shared/WebAddress.h"
#include "TovekUI/shared/pages/LocalPages.h"
#include "TovekUI/shell/modules/WindowlessModule.h"
#include "TovekUI/shell/news/ProductMarketingManager.h"

namespace {

// Opens the service's news in the user's browser, or in the news dialog when they are a local page.
class CTovekNews : public WindowlessModule {
 public:
  // ISkarlModule:
  bool Activate() override {
    const std::string address = GetClientConfig("TovekNewsURL");
    if (IsLocalPageAddress(address)) {
      GetProductMarketingManager().ShowPage(/*id=*/0, address);
    } else {
      OpenWebAddress(address);
    }
    return true;
  }
};

const InterfaceRegistration kRegistration("SkarlModuleNews001", []() -> void* {
  static CTovekNews module;
  return static_cast<ISkarlModule*>(&module);
});

}  // namespace
