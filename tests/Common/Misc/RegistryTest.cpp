#include <gmock/gmock.h>

#include <thread>

#include "Common/Misc/registry/IVisitor.h"
#include "Common/Misc/registry/RegistryExceptions.h"
#include "Common/Misc/registry/Win32Registry.h"
#include "host/os/store/Registry.h"
#include "tests/support/Throws.h"

namespace common {
namespace {

using test::FailureOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

class RegistryWrapperTest : public testing::Test {
 protected:
  RegistryWrapperTest() {
    registry.CreateKey("A\\B", true);
    registry.SetStringValue("A", "text", "hello");
    registry.SetUnsignedNumberValue("A\\B", "number", 0x01020304);
    registry.SetBinaryValue("A\\B", "bytes", std::vector<std::uint8_t>{0x00, 0xAB});
  }

  CWin32Registry registry{"HKEY_CURRENT_USER", std::chrono::milliseconds(1)};
};

TEST_F(RegistryWrapperTest, SharesTheClientsStoreAndMindsTypes) {
  EXPECT_EQ(os::registry::GetString("HKEY_CURRENT_USER\\A\\text"), "hello");
  EXPECT_EQ(registry.GetUnsignedNumberValue("a\\b", "NUMBER"), 0x01020304u);
  EXPECT_EQ(FailureOf<CTypeMismatchException>([&] { registry.GetStringValue("A\\B", "number"); }),
            "Type mismatch on value \"B\\number\", expected string but got unknown");

  registry.DeleteValue("A", "text");
  registry.TryDeleteValue("None", "text");
  EXPECT_EQ(FailureOf<CValueDoesNotExistException>([&] { registry.GetStringValue("A", "text"); }),
            "Value \"A\\text\" does not exist");
  EXPECT_EQ(FailureOf([&] { registry.DeleteValue("A", "text"); }),
            "Failed to delete value A\\text");
  EXPECT_FALSE(registry.ValueExists("None", "text"));
  EXPECT_THAT(FailureOf([&] { registry.CreateKey("A\\B", true); }),
              StartsWith("Failed to create key HKEY_CURRENT_USER\\A\\B"));
  EXPECT_EQ(FailureOf([&] { registry.OpenKey("A\\C"); }),
            "Failed to open key HKEY_CURRENT_USER\\A\\C\nDetails: Failed to open key "
            "A\\C\nDetails: Failed to create key");
}

TEST_F(RegistryWrapperTest, AHeldKeyCanNeitherBeOpenedNorDeleted) {
  KeyHandle held = registry.OpenKey("A\\B");
  EXPECT_THAT(FailureOf([&] { registry.OpenKey("a\\b"); }),
              EndsWith("Unable to open sub key already in use"));
  EXPECT_THAT(FailureOf([&] { registry.DeleteKey("A\\B"); }), EndsWith("already in use"));
  EXPECT_THAT(FailureOf([&] { registry.DeleteKey("A"); }),
              EndsWith("key is open or has open subkeys"));
  EXPECT_THAT(FailureOf([&] { registry.DeleteKeyTree("A"); }),
              EndsWith("key is open or has open subkeys"));

  held.reset();
  registry.TryDeleteKey("A");
  registry.TryDeleteKeyTree("A\\");
  EXPECT_TRUE(registry.KeyExists("A\\B"));
  registry.DeleteKeyTree("A");
  EXPECT_FALSE(registry.KeyExists("A"));
}

TEST_F(RegistryWrapperTest, ThreadsTakeTurnsAtAKey) {
  const auto count = [] {
    for (int i = 0; i < 10; ++i) {
      const KeyHandle key = GetCurrentUserRegistry()->OpenKey("A\\B");
      key->SetUnsignedNumberValue("number", key->GetUnsignedNumberValue("number") + 1);
    }
  };
  { const std::jthread first(count), second(count); }
  EXPECT_EQ(registry.GetUnsignedNumberValue("A\\B", "number"), 0x01020304u + 20);
}

TEST_F(RegistryWrapperTest, AVisitorSeesEveryValueWithItsPath) {
  struct Lister : CPathVisitor {
    void VisitValue(const CRegistryValue& value) override {
      lines.push_back(GetPath() + value.GetName() + ' ' + value.GetText());
    }
    std::vector<std::string> lines;
  } lister;
  registry.CreateKey("C", false)->SetStringValue("empty", "");
  registry.OpenKey("")->Accept(lister);
  EXPECT_THAT(lister.lines, ElementsAre("HKEY_CURRENT_USER\\A\\text String: hello",
                                        "HKEY_CURRENT_USER\\A\\B\\bytes Binary: 0x00ab",
                                        "HKEY_CURRENT_USER\\A\\B\\number Number: 0x01020304",
                                        "HKEY_CURRENT_USER\\C\\empty String: "));
}

TEST_F(RegistryWrapperTest, CopiesOfAnIteratorShareTheirPosition) {
  const KeyHandle key = registry.OpenKey("A\\B");
  const CValueIterator original = key->BeginValues();
  CValueIterator copy = original;
  ++copy;
  EXPECT_THAT(original.GetValue().GetData(), ElementsAre(1, 2, 3, 4));
  EXPECT_EQ(FailureOf([&] { original.GetValue().AsString(); }),
            "Type mismatch on value \"number\", expected String but got UnsignedNumber");
  key->DeleteValue("number");
  EXPECT_EQ(FailureOf([&] { original.GetValue(); }), "Failed to query value of key B");
}

}  // namespace
}  // namespace common
