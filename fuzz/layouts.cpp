// Layout files, as a window loads them: each section makes a control through the factory and gives
// it its settings. The first section's settings are then given to a control of every class the
// factory knows, so that each class's reading of them is reached. Every other file is the one that
// the client came with.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Interfaces/runtime/IAutomation.h"
#include "fuzz/ReadOnlyFiles.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/factory/ControlFactory.h"
#include "skarl2/controls/layout/EditablePanel.h"

extern "C" void* CreateInterface(const char* versionName, int* returnCode);

namespace {

constexpr std::string_view kLayout = "fuzz/Layout.res";

class LayoutFiles final : public ReadOnlyFiles {
 public:
  std::string layout;

  std::optional<std::string> ReadFile(std::string_view name, std::string_view) const override {
    if (name == kLayout) return layout;
    std::ifstream file(std::filesystem::path(TOVEK_CONTENT_DIR) / name, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  bool FileExists(std::string_view name, std::string_view pathId) const override {
    return ReadFile(name, pathId).has_value();
  }
};

LayoutFiles files;

void* FileFactory(const char* versionName, int* /*returnCode*/) {
  return std::string_view(versionName) == skarl2::IFileSystem::kVersion ? &files : nullptr;
}

skarl2::Panel& Root() {
  static skarl2::Panel* root = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    const InterfaceFactory factories[] = {CreateInterface, FileFactory};
    if (!skarl2::InitToolkitInterfaces("fuzz", factories)) std::abort();
    auto& automation =
        *static_cast<skarl2::IAutomation*>(CreateInterface(skarl2::IAutomation::kVersion, nullptr));
    automation.UseManualClock(/*millisPerFrame=*/0);
    automation.UseFixedWidthFont(true);
    auto* panel = new skarl2::Panel(nullptr, "Root");
    panel->SetSize(1024, 768);
    skarl2::GetSurface()->SetEmbeddedPanel(panel->GetRuntimePanel());
    skarl2::GetSchemeManager()->LoadSchemeFromFile("Resource/PellinScheme.res", "Platform");
    skarl2::GetSkarl()->Start();
    return panel;
  }();
  return *root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  skarl2::Panel& root = Root();
  files.layout.assign(reinterpret_cast<const char*>(data), size);
  auto* window = new skarl2::EditablePanel(&root, "Window");
  window->SetBounds(0, 0, 640, 480);
  window->LoadControlSettings(kLayout);

  skarl2::KeyValues layout("layout");
  layout.LoadFromText(files.layout);
  if (const skarl2::KeyValues* settings = layout.GetFirstSubKey()) {
    for (const std::string_view name : skarl2::GetControlClassNames()) {
      std::unique_ptr<skarl2::Panel> control = skarl2::CreateControl(name);
      control->SetParent(window);
      control->ApplySettings(*settings);
      control.release();  // The window owns it now.
    }
  }
  window->SetVisible(true);
  skarl2::GetSkarl()->RunFrame();
  window->MarkForDeletion();
  skarl2::GetSkarl()->RunFrame();
  return 0;
}
