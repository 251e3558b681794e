/*
 * Registers a module that opens the storefront on its packs page when activated and reports
 * success.
 */
#include "Interfaces/InterfaceRegistration.h"
#include "TovekUI/shell/dialogs/DialogManager.h"
#include "TovekUI/shell/modules/WindowlessModule.h"
#include "TovekUI/shell/store/StorefrontDialog.h"

namespace {

// The store's entry in the module list.
class CStorefrontModule : public WindowlessModule {
 public:
  // ISkarlModule:
  bool Activate() override {
    GetDialogManager().OpenStorefront(CStorefrontDialog::kPacksPage);
    return true;
  }
};

const InterfaceRegistration kRegistration("TovekUIStorefront001", []() -> void* {
  static CStorefrontModule module;
  // Cast before the pointer loses its type, so that it can be turned back into that interface.
  return static_cast<ISkarlModule*>(&module);
});

}  // namespace
