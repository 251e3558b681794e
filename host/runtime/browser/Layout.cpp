#include "host/runtime/browser/Layout.h"

#include <atomic>
#include <condition_variable>

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QThread>
#include <QThreadPool>

#include "host/runtime/browser/Page.h"

namespace skarl2::runtime {

namespace {

constexpr int kMostPassesForTimers = 8;

// Like the application, these last as long as the process.
QThreadPool& GetThread() {
  static auto* pool = [] {
    auto* made = new QThreadPool;
    made->setMaxThreadCount(1);
    made->setExpiryTimeout(-1);
    return made;
  }();
  return *pool;
}

std::mutex& GetPagesMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

struct Tasks {
  std::mutex mutex;
  std::condition_variable done;
  int pending = 0;
};

Tasks& GetTasks() {
  static auto* tasks = new Tasks;
  return *tasks;
}

void Post(std::function<void()> task) {
  Tasks& tasks = GetTasks();
  {
    const std::lock_guard lock(tasks.mutex);
    ++tasks.pending;
  }
  GetThread().start([task = std::move(task)]() mutable {
    {
      const std::lock_guard pages(GetPagesMutex());
      const auto run = std::exchange(task, nullptr);
      run();
    }
    Tasks& tasks = GetTasks();
    const std::lock_guard lock(tasks.mutex);
    --tasks.pending;
    tasks.done.notify_all();
  });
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

void PageDeleter::operator()(Page* page) const {
  page->moveToThread(nullptr);
  Post([page] { delete page; });
}

struct Layout::Outcome {
  PagePtr page;  // Of no thread, until taken.
  std::atomic<bool> done = false;
};

void Layout::WaitForAll() {
  Tasks& tasks = GetTasks();
  std::unique_lock lock(tasks.mutex);
  tasks.done.wait(lock, [&] { return tasks.pending == 0; });
}

Layout::Layout(Work work) : outcome_(std::make_shared<Outcome>()) {
  Post([outcome = outcome_, work = std::move(work)] {
    if (std::unique_ptr<Page> page = work()) {
      LetTimersGoOff(*page);
      page->moveToThread(nullptr);
      outcome->page.reset(page.release());
    }
    outcome->done.store(true, std::memory_order_release);
  });
}

Layout::~Layout() = default;

bool Layout::IsDone() const {
  return outcome_->done.load(std::memory_order_acquire);
}

PagePtr Layout::Take() {
  if (outcome_->page) outcome_->page->moveToThread(QThread::currentThread());
  return std::move(outcome_->page);
}

std::unique_lock<std::mutex> TryLockPages() {
  return std::unique_lock(GetPagesMutex(), std::try_to_lock);
}

}  // namespace skarl2::runtime
