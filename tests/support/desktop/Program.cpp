/*
 * Runs a child process for a test and collects its output in a file of its own in the home folder.
 * The constructor forks and executes, WaitForExit polls and reaps, and the destructor stops what
 * still runs. Once process_ is back at 0 the child is gone, and later signals and waits do
 * nothing.
 */
#include "tests/support/desktop/Program.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "tests/support/PrivateHome.h"

namespace test::desktop {

using namespace std::chrono_literals;

bool Eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

Program::Program(const Words& arguments) {
  static int count = 0;
  outputFile_ = HomeFolder() / ("output-" + std::to_string(++count));
  std::vector<char*> words;
  for (const std::string& argument : arguments)
    words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);

  // The argument list is complete before the fork, since the child of a threaded process must not
  // allocate memory.
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("cannot start " + arguments.front());
  if (process_ != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int output = creat(outputFile_.c_str(), S_IRWXU);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  execvp(words.front(), words.data());
  // Unlike exit, this runs none of the exit handlers and flushes none of the buffers copied from
  // the parent.
  _exit(EXIT_FAILURE);
}

Program::~Program() {
  Signal(SIGTERM);
  WaitForExit();
  Signal(SIGKILL);
  if (std::uncaught_exceptions() > 0) std::cerr << GetOutput();  // It may tell why a wait gave up.
}

void Program::Signal(int number) const {
  // kill with 0 would signal this process's whole group.
  if (process_) kill(process_, number);
}

std::optional<int> Program::WaitForExit() {
  int status = 0;
  if (!process_ || !Eventually([&] { return waitpid(process_, &status, WNOHANG) != 0; }))
    return std::nullopt;
  // A reaped id may be given to another process.
  process_ = 0;
  if (WIFSIGNALED(status)) fatalSignal_ = WTERMSIG(status);
  return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
}

std::string Program::GetOutput() const {
  return ReadFile(outputFile_);
}

}  // namespace test::desktop
