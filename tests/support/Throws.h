#pragma once

#include <exception>
#include <string>

namespace test {

// The message of the exception that the function throws. One of another type fails the test.
template <typename Exception = std::exception, typename Function>
std::string FailureOf(Function function) {
  try {
    function();
  } catch (const Exception& failure) {
    return failure.what();
  }
  return "nothing was thrown";
}

}  // namespace test
