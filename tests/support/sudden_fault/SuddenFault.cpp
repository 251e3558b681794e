// Makes the process fault once it is sent SIGUSR1, where TOVEK_FAULT_IN says: "gui", a jump to
// address 0 on the main thread; "thread", a write to address 16 on a thread of its own;
// "allocator", a fault on that thread while it holds the allocator's lock.

#include <malloc.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

sem_t asked;
volatile std::uintptr_t nowhere = 0;

[[gnu::noinline]] void WriteToAddress16() {
  *reinterpret_cast<volatile int*>(nowhere + 16) = 1;
}

// The C library writes the allocator's statistics under its lock.
ssize_t WriteWhileLocked(void*, const char*, size_t) {
  WriteToAddress16();
  return 0;
}

void FaultInsideTheAllocator() {
  FILE* stream = fopencookie(nullptr, "w", {.write = WriteWhileLocked});
  setvbuf(stream, nullptr, _IONBF, 0);
  malloc_info(0, stream);
}

void OnAsked(int) {
  const std::string_view where = std::getenv("TOVEK_FAULT_IN");
  if (where != "gui") {
    sem_post(&asked);
  } else if (syscall(SYS_gettid) != getpid()) {
    syscall(SYS_tgkill, getpid(), getpid(), SIGUSR1);
  } else {
    const auto jump = reinterpret_cast<void (*)()>(nowhere);
    jump();
  }
}

[[gnu::constructor]] void Prepare() {
  if (!std::getenv("TOVEK_FAULT_IN")) return;
  sem_init(&asked, 0, 0);
  std::signal(SIGUSR1, OnAsked);
  std::thread([] {
    while (sem_wait(&asked) != 0) {
    }
    if (std::string_view(std::getenv("TOVEK_FAULT_IN")) == "allocator") {
      FaultInsideTheAllocator();
    } else {
      WriteToAddress16();
    }
  }).detach();
}

}  // namespace
