#include <thread>

#include "Common/Inc/ExceptionHolder.h"
#include "Common/Inc/SafeString.h"
#include "Common/Network/NetworkException.h"
#include "host/os/network/SocketError.h"
#include "host/os/system/LastError.h"
#include "tests/Common/Misc/CheckedTest.h"

namespace common {
namespace {

using ExceptionsTest = test::CheckedTest;
using testing::HasSubstr;

TEST_F(ExceptionsTest, AFailureCrossesThreadsWithItsTypeAndCode) {
  CExceptionHolder holder;
  holder.Rethrow();
  std::jthread([&] {
    os::SetLastSocketError(os::kSocketConnectionRefused);
    holder.Store(CConnectException("100%s"));
  }).join();

  const CExceptionHolder copy = holder;
  holder = CExceptionHolder();
  holder.Rethrow();
  EXPECT_THAT([&] { copy.Rethrow(); }, testing::Throws<CConnectException>(testing::Property(
                                           &CConnectException::GetErrorCode, 10061)));
  EXPECT_EQ(test::FailureOf([&] { copy.Rethrow(); }),
            "100%s, WinSock Error 10061 \"Connection refused\"");
}

TEST_F(ExceptionsTest, OnlyTheCurrentErrorAddsText) {
  errno = ENOENT;
  EXPECT_STREQ(CErrorCodeException("x", ErrorCodeKind::kErrno).what(),
               "x, errno 2 \"No such file or directory\"");
  errno = 0;
  EXPECT_STREQ(CErrorCodeException("x", ErrorCodeKind::kErrno).what(), "x");
  os::SetLastError(9999);
  EXPECT_STREQ(win32::CErrorException("x").what(), "x, Win32 Error 9999 \"Windows error 9999\"");
  EXPECT_STREQ(CErrorCodeException("x", ErrorCodeKind::kWin32, 5).what(), "x");
}

TEST_F(ExceptionsTest, SlicingRaisesACheck) {
  struct Forgetful : CGetTokensException {
    using CGetTokensException::CGetTokensException;
  };
  Forgetful("x").Clone();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_THAT(boxes[0].text, HasSubstr("typeid(*this) == typeid(CGetTokensException)"));
}

TEST_F(ExceptionsTest, TextsAreCutToFit) {
  EXPECT_EQ(CRuntimeError::Format("%s", std::string(3000, 'x').c_str()).what(),
            std::string(2047, 'x'));
  char text[8];
  EXPECT_STREQ(SafeStrncpy(text, "ab"), "ab");
  EXPECT_STREQ(SafeStrcat(text, "12345678"), "ab12345");
  EXPECT_EQ(SafeSnprintf(text, "%d", 1234567), 7);
  EXPECT_LT(SafeSnprintf(text, "%d", 12345678), 0);
  EXPECT_LT(SafeSnprintf({}, "x"), 0);
}

}  // namespace
}  // namespace common
