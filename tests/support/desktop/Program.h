#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test::desktop {

using Words = std::vector<std::string>;

// Checks in real time until the condition holds; false if it has not after a generous while.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

// A program that runs no longer than this object lives.
class Program {
 public:
  explicit Program(const Words& arguments);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t GetProcessId() const { return process_; }
  void Signal(int number) const;
  // None when it is killed or does not end.
  std::optional<int> WaitForExit();
  // Of one that has ended; 0 when it did so by itself.
  int GetFatalSignal() const { return fatalSignal_; }
  // What it has written to standard output and standard error so far.
  std::string GetOutput() const;

 private:
  pid_t process_ = 0;  // 0 once it has ended.
  int fatalSignal_ = 0;
  std::string outputFile_;
};

}  // namespace test::desktop
