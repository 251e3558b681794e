#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace skarl2::runtime {

class Page;

// Gives a page back to the thread that laid it out, to be deleted there.
struct PageDeleter {
  void operator()(Page* page) const;
};
using PagePtr = std::unique_ptr<Page, PageDeleter>;

// Lays a page out on a thread of its own, so that the frames go on meanwhile. That thread lives as
// long as the process, since its pages keep using its fonts: a page from there may be looked at
// only while `TryLockPages` holds, and is deleted there. A layout dropped while under way ends
// there unseen.
class Layout {
 public:
  // Gives null for a page that must not be shown.
  using Work = std::function<std::unique_ptr<Page>()>;

  // Lets what is under way there end, as the runtime must before it goes.
  static void WaitForAll();

  explicit Layout(Work work);
  ~Layout();

  bool IsDone() const;
  // Once done: the page, which is then the calling thread's.
  PagePtr Take();

 private:
  struct Outcome;
  std::shared_ptr<Outcome> outcome_;  // Shared with the thread.
};

// Held unless the thread is at work. Never waited for.
std::unique_lock<std::mutex> TryLockPages();

}  // namespace skarl2::runtime
