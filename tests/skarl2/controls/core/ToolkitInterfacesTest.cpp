/*
 * Starts the toolkit's interfaces three times over and checks that each start replaces the slots
 * and the module name, even when it fails.
 */
#include <array>

#include "skarl2/controls/core/Toolkit.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;

using ToolkitInterfacesTest = ToolkitTest;

TEST_F(ToolkitInterfacesTest, EachStartReplacesEverySlotAndTheNameOfLivingPanels) {
  EXPECT_FALSE(InitToolkitInterfaces(std::string(300, 'n'), {}));
  EXPECT_EQ(GetSkarl(), nullptr);
  // Longer names are cut to 255 characters.
  EXPECT_EQ(GetToolkitModuleName(), std::string(255, 'n'));

  EXPECT_FALSE(InitToolkitInterfaces("NoFiles", std::array{RuntimeFactory()}));
  EXPECT_NE(GetSurface(), nullptr);
  EXPECT_EQ(GetFileSystem(), nullptr);

  // A null factory is passed over, and the order of the others is free.
  const std::array<InterfaceFactory, 3> factories = {nullptr, FileSystemFactory(),
                                                     RuntimeFactory()};
  ASSERT_TRUE(InitToolkitInterfaces("TovekUI", factories));
  // The root panel, made before this start, answers to the new name.
  EXPECT_EQ(GetPanelTree()->GetPanel(Root().GetRuntimePanel(), "TovekUI"), &Root());
  EXPECT_EQ(GetPanelTree()->GetPanel(Root().GetRuntimePanel(), "PLATFORM"), nullptr);
}

}  // namespace
}  // namespace skarl2
