#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "host/runtime/browser/Page.h"

namespace skarl2::runtime {

class PageThread;

// Gives a page back to the thread that laid it out, to be deleted there.
struct PageDeleter {
  void operator()(Page* page) const;

  PageThread* thread = nullptr;
};
using PagePtr = std::unique_ptr<Page, PageDeleter>;

// A page from a page thread. That thread's fonts may change while it is at work, so the page can
// be reached only through `TryLock`, which holds the thread from work meanwhile.
class GuardedPage {
 public:
  // The page, while its thread is held.
  class Access {
   public:
    Page* operator->() const { return page_; }
    Page& operator*() const { return *page_; }

   private:
    friend class GuardedPage;
    Access(Page& page, std::unique_lock<std::mutex> lock) : page_(&page), lock_(std::move(lock)) {}

    Page* page_;
    std::unique_lock<std::mutex> lock_;
  };

  GuardedPage() = default;
  explicit GuardedPage(PagePtr page) : page_(std::move(page)) {}

  explicit operator bool() const { return page_ != nullptr; }
  // None while its thread is at work; never waits.
  std::optional<Access> TryLock() const;

 private:
  PagePtr page_;
};

// What has come of a layout.
struct LaidOutPage {
  GuardedPage page;  // Null for a page that must not be shown.
  PageFacts facts;   // Of `page`.
};

// Lays a page out on a thread of its own, so that the frames go on meanwhile. Such a thread lives
// as long as the process, since its pages keep using its fonts, and a page is deleted there. Each
// layout goes to a thread that is not at work, where there is one, so that a slow page holds up no
// other. A layout dropped while under way ends there unseen.
class Layout {
 public:
  // Gives null for a page that must not be shown.
  using Work = std::function<std::unique_ptr<Page>()>;

  // Lets what is under way end, except a held layout.
  static void WaitForAll();
  // The next layout stays at work, holding up its thread, until this is called again with false.
  static void HoldNext(bool hold);
  // Lets the process end while a layout is under way: it then ends at once, without the
  // destructors of the libraries that the layout may still be using. Never waits.
  static void LetProcessEnd();

  explicit Layout(Work work);
  ~Layout();

  bool IsDone() const;
  // Once done: the page, whose object is then the calling thread's.
  LaidOutPage Take();

 private:
  struct Outcome;
  std::shared_ptr<Outcome> outcome_;  // Shared with the thread.
};

}  // namespace skarl2::runtime
