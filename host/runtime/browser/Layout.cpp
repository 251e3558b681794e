#include "host/runtime/browser/Layout.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QThread>
#include <QThreadPool>

#include "host/os/processes/Process.h"

namespace skarl2::runtime {

namespace {

constexpr int kMostPassesForTimers = 8;
// Enough for the pages that a few panels lay out at once, and one slow page besides.
constexpr std::size_t kMostPageThreads = 4;

// What is under way on all the page threads.
struct Tasks {
  std::mutex mutex;
  std::condition_variable done;
  int pending = 0;
  // A layout may be held, as a page that takes long would be.
  bool holdNext = false;
  bool holding = false;
  int held = 0;
  std::condition_variable released;
};

Tasks& GetTasks() {
  static auto* tasks = new Tasks;
  return *tasks;
}

// A finished layout leaves a timer behind, to tell of its size, which must go off here and not
// follow the page to another thread.
void LetTimersGoOff(Page& page) {
  QAbstractEventDispatcher* events = QThread::currentThread()->eventDispatcher();
  for (int pass = 0; events && pass < kMostPassesForTimers; ++pass) {
    if (events->registeredTimers(page.documentLayout()).isEmpty() &&
        events->registeredTimers(&page).isEmpty())
      return;
    events->processEvents(QEventLoop::AllEvents);
  }
}

}  // namespace

// One thread, and the lock of its pages, which it holds while at work.
class PageThread {
 public:
  PageThread() {
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
  }

  // One that is not at work, where there is one. Like the application, they last as long as the
  // process.
  static PageThread& Choose();

  void Post(std::function<void()> task);
  std::mutex& GetPagesMutex() { return pages_; }

 private:
  QThreadPool pool_;
  std::mutex pages_;
  std::atomic<int> pending_ = 0;
};

PageThread& PageThread::Choose() {
  static auto* mutex = new std::mutex;
  static auto* threads = new std::vector<PageThread*>;
  const std::lock_guard lock(*mutex);
  const auto byWork = [](const PageThread* thread) { return thread->pending_.load(); };
  const auto idlest = std::ranges::min_element(*threads, {}, byWork);
  if (idlest != threads->end() && ((*idlest)->pending_ == 0 || threads->size() >= kMostPageThreads))
    return **idlest;
  return *threads->emplace_back(new PageThread);
}

void PageThread::Post(std::function<void()> task) {
  Tasks& tasks = GetTasks();
  {
    const std::lock_guard lock(tasks.mutex);
    ++tasks.pending;
  }
  ++pending_;
  pool_.start([this, task = std::move(task)]() mutable {
    {
      const std::lock_guard pages(pages_);
      const auto run = std::exchange(task, nullptr);
      run();
    }
    --pending_;
    Tasks& tasks = GetTasks();
    const std::lock_guard lock(tasks.mutex);
    --tasks.pending;
    tasks.done.notify_all();
  });
}

void PageDeleter::operator()(Page* page) const {
  page->moveToThread(nullptr);
  thread->Post([page] { delete page; });
}

std::optional<GuardedPage::Access> GuardedPage::TryLock() const {
  if (!page_) return std::nullopt;
  std::unique_lock lock(page_.get_deleter().thread->GetPagesMutex(), std::try_to_lock);
  if (!lock) return std::nullopt;
  return Access(*page_, std::move(lock));
}

struct Layout::Outcome {
  PagePtr page;  // Of no thread, until taken.
  PageFacts facts;
  std::atomic<bool> done = false;
};

void Layout::WaitForAll() {
  Tasks& tasks = GetTasks();
  std::unique_lock lock(tasks.mutex);
  tasks.done.wait(lock, [&] { return tasks.pending == tasks.held; });
}

void Layout::HoldNext(bool hold) {
  Tasks& tasks = GetTasks();
  const std::lock_guard lock(tasks.mutex);
  tasks.holdNext = tasks.holding = hold;
  tasks.released.notify_all();
}

void Layout::LetProcessEnd() {
  static std::once_flag once;
  std::call_once(once, [] {
    os::EndAtOnceWhileBusyAtExit([] {
      Tasks& tasks = GetTasks();
      const std::unique_lock lock(tasks.mutex);
      return tasks.pending != 0;
    });
  });
}

Layout::Layout(Work work) : outcome_(std::make_shared<Outcome>()) {
  PageThread& thread = PageThread::Choose();
  bool held = false;
  {
    const std::lock_guard lock(GetTasks().mutex);
    held = std::exchange(GetTasks().holdNext, false);
  }
  thread.Post([&thread, held, outcome = outcome_, work = std::move(work)] {
    if (held) {
      Tasks& tasks = GetTasks();
      std::unique_lock lock(tasks.mutex);
      ++tasks.held;
      tasks.done.notify_all();
      tasks.released.wait(lock, [&] { return !tasks.holding; });
      --tasks.held;
    }
    std::unique_ptr<Page> page;
    try {
      page = work();
    } catch (const std::exception&) {
      // Such as running out of memory: the page is not shown.
    }
    if (page) {
      LetTimersGoOff(*page);
      outcome->facts = page->GetFacts();
      page->moveToThread(nullptr);
      outcome->page = PagePtr(page.release(), {&thread});
    }
    outcome->done.store(true, std::memory_order_release);
  });
}

Layout::~Layout() = default;

bool Layout::IsDone() const {
  return outcome_->done.load(std::memory_order_acquire);
}

LaidOutPage Layout::Take() {
  if (outcome_->page) outcome_->page->moveToThread(QThread::currentThread());
  return {GuardedPage(std::move(outcome_->page)), std::move(outcome_->facts)};
}

}  // namespace skarl2::runtime
