/*
 * Builds a small imitation of the kernel's graphics device tree with a made-up list of PCI names,
 * and checks which adapters are read from it, in which order and under which names.
 */
#include <gmock/gmock.h>

#include "host/os/system/VideoAdapters.h"
#include "tests/support/PrivateHome.h"

namespace {

using test::WriteFile;

TEST(VideoAdaptersTest, ThePrimaryCardComesFirstAndCardsAreNamedFromTheList) {
  for (const std::string card : {"card0", "card1", "card1-DP-1", "renderD128"})
    WriteFile("drm/" + card + "/device/vendor", "0x7a01\n");
  WriteFile("drm/card0/device/device", "0x0002\n");
  WriteFile("drm/card1/device/device", "0x0110\n");
  WriteFile("drm/card1/device/boot_vga", "1\n");
  WriteFile("drm/card1/device/subsystem_vendor", "0x1111\n");
  WriteFile("drm/card1/device/subsystem_device", "0x2222\n");
  WriteFile("drm/card1/device/revision", "0xa1\n");
  WriteFile("drm/card2/device/uevent", "");  // Not on the PCI bus.
  WriteFile("drivers/kestrel/module/version", "53.5.104\n");
  std::filesystem::create_symlink("../../../drivers/kestrel", "drm/card1/device/driver");
  WriteFile("pci.ids", "7a01  Kestrel\n# Note\n\t0110  Blaze 200\n7a02  Marrow\n\t0002  Prism\n");

  // The subsystem device fills the high half of its number and the vendor the low half, and
  // 53.5.104 gets a leading zero to make four parts.
  const os::VideoAdapter primary = {0x7A01,          0x110,     0x22221111,         0xA1,
                                    {0, 53, 5, 104}, "kestrel", "Kestrel Blaze 200"};
  // Device 0002 is listed only under vendor 7a02, so this card shows its numbers after the
  // vendor's name.
  const os::VideoAdapter second = {0x7A01, 2, 0, 0, {}, "", "Kestrel (7A01:0002)"};
  EXPECT_THAT(os::ReadVideoAdapters("drm", "pci.ids"), testing::ElementsAre(primary, second));
  EXPECT_THAT(os::ReadVideoAdapters("missing", "pci.ids"), testing::IsEmpty());
}

}  // namespace
