// The pool of worker threads of the calculation.
#include "core/worker_pool.h"

#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "core/messages.h"
#include "core/program_state.h"
#include "core/unit_areas.h"
#include "core/zeroed_block.h"
#include "kit/unit_log.h"

namespace core {

namespace {

std::atomic<int32> chosen_threads{0};
constexpr int32 most_threads = most_unit_workers;

// The merges run after each step (register_step_merge): registered while the program starts.
std::vector<StepMerge>& step_merges() {
  static std::vector<StepMerge> merges;
  return merges;
}

int32 threads_from_environment() {
  if (const char* text = std::getenv("PELLISTO_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1) return static_cast<int32>(std::min<long>(n, most_threads));
  }
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int32>(std::min<unsigned>(hardware, most_threads)) : 1;
}

thread_local constinit bool running_unit = false;
thread_local constinit int32 running_worker = 0;
// Whether a parallel step ran since the memory of the steps was last given back.
std::atomic<bool> steps_ran{false};

// The processors the process may run on (its affinity), at least 1.
int32 usable_processors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int32>(std::max(1u, std::thread::hardware_concurrency()));
}

class Pool {
 public:
  ~Pool() {
    stop();
    for (std::size_t a = 0; a < snapshot_.size(); ++a) {
      if (snapshot_[a] != nullptr) unit_area(static_cast<int32>(a)).destroy(snapshot_[a]);
      if (last_unit_areas_[a] != nullptr) unit_area(static_cast<int32>(a)).destroy(last_unit_areas_[a]);
    }
  }

  int32 run(int32 count, const std::function<bool(int32)>& unit, const std::function<void(int32)>& done,
            const UnitStep& step) {
    const int32 workers = std::max(1, unit_workers(count, step.least));
    // The calling thread is worker 0: the pool's threads are workers 1 and on.
    start(workers - 1);
    const int32 list_size = unit_area_count();
    std::vector<void*>& own = worker_areas_[0];
    own.resize(static_cast<std::size_t>(list_size));
    for (int32 a = 0; a < list_size; ++a) own[static_cast<std::size_t>(a)] = unit_area(a).address();
    // The areas of the step's kind as the step starts; the others are left as they are. The
    // copies are made once, on this thread, and kept from step to step.
    snapshot_.resize(static_cast<std::size_t>(list_size), nullptr);
    last_unit_areas_.resize(static_cast<std::size_t>(list_size), nullptr);
    in_step_.assign(static_cast<std::size_t>(list_size), 0);
    for (int32 a = 0; a < list_size; ++a) {
      const UnitArea& area = unit_area(a);
      if ((area.steps & step.kind) == 0) continue;
      const auto i = static_cast<std::size_t>(a);
      in_step_[i] = 1;
      if (snapshot_[i] == nullptr) {
        snapshot_[i] = area.clone(area.address());
        last_unit_areas_[i] = area.clone(area.address());
      } else {
        area.assign(snapshot_[i], area.address());
      }
    }
    logs_.assign(static_cast<std::size_t>(count), {});
    ran_by_.assign(static_cast<std::size_t>(count), -1);
    {
      std::lock_guard lock(mutex_);
      unit_ = &unit;
      count_ = count;
      carry_all_ = step.carry_all;
      next_unit_.store(0);
      workers_in_step_ = workers;
      stop_at_.store(INT_MAX);
      // Block w of the units to worker w: the first count % workers blocks one unit longer.
      const int32 base = count / workers, extra = count % workers;
      for (int32 w = 0; w < workers; ++w) {
        const int32 first = w * base + std::min(w, extra);
        left_[static_cast<std::size_t>(w)].units.store(range(first, first + base + (w < extra ? 1 : 0)));
      }
      busy_.store(workers_in_step_ - 1);
      signal_.store(((signal_.load() & ~workers_mask) + step_signal) | static_cast<std::uint64_t>(workers));
    }
    if (workers > 1) start_.notify_all();
    run_step(0, own, list_size);
    if (!spin_until([&] { return busy_.load() == 0; })) {
      std::unique_lock lock(mutex_);
      done_.wait(lock, [&] { return busy_.load() == 0; });
    }
    for (const StepMerge merge : step_merges()) merge(workers);
    // The units taken: those up to the first that ended the step, and of them those run.
    int32 last = std::min(stop_at_.load(), count - 1);
    for (int32 i = 0; i <= last; ++i) {
      if (ran_by_[static_cast<std::size_t>(i)] < 0) {
        last = i - 1;
        break;
      }
    }
    // The areas the last unit taken left: the step's last unit's as its worker copied them right
    // after it; one that ended the step is the last its worker ran; where none was taken, those of
    // the step's start. The calling thread ran units on its own areas: what a take keeps of them
    // is put back first as the step found it.
    const auto& from = last < 0             ? snapshot_
                       : last == count - 1 ? last_unit_areas_
                                           : worker_areas_[static_cast<std::size_t>(ran_by_[static_cast<std::size_t>(last)])];
    const bool caller_ran = std::find(ran_by_.begin(), ran_by_.end(), 0) != ran_by_.end();
    for (int32 a = 0; a < list_size; ++a) {
      const UnitArea& area = unit_area(a);
      if (in_step_[static_cast<std::size_t>(a)] == 0) continue;
      void* const start = snapshot_[static_cast<std::size_t>(a)];
      void* source = from[static_cast<std::size_t>(a)];
      if (area.take == nullptr) {
        if (source != own[static_cast<std::size_t>(a)]) area.assign(own[static_cast<std::size_t>(a)], source);
        continue;
      }
      if (caller_ran) {
        // The calling thread's areas are the source: kept apart first (the step's last unit's
        // copy is not the source then).
        if (source == own[static_cast<std::size_t>(a)]) {
          area.assign(last_unit_areas_[static_cast<std::size_t>(a)], source);
          source = last_unit_areas_[static_cast<std::size_t>(a)];
        }
        area.assign(own[static_cast<std::size_t>(a)], start);
      }
      area.take(own[static_cast<std::size_t>(a)], source);
    }
    int32 taken = last + 1;
    for (int32 i = 0; i <= last; ++i) {
      // A call of the log (the abort poll) may end the step where the serial run would end it.
      if (!kit::replay_unit_log(logs_[static_cast<std::size_t>(i)])) {
        taken = i + 1;
        break;
      }
      if (done) done(i);
    }
    logs_.clear();
    return taken;
  }

 private:
  // Starts pool threads up to `threads` (workers 1 to threads).
  void start(int32 threads) {
    if (static_cast<int32>(threads_.size()) >= threads) return;
    for (auto t = static_cast<int32>(threads_.size()); t < threads; ++t) {
      threads_.emplace_back([this, w = t + 1] { work(w); });
    }
    spin_.store(static_cast<int32>(threads_.size()) + 1 <= usable_processors());
    // Each new worker notes where its areas lie before it waits for a step.
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return ready_count_ == static_cast<int32>(threads_.size()); });
  }

  void stop() {
    {
      std::lock_guard lock(mutex_);
      signal_.store(((signal_.load() & ~workers_mask) + step_signal) | quit_signal);
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  // The units [first, end) left of a block, in one word: the owner takes the first, another
  // worker the last.
  static std::uint64_t range(int32 first, int32 end) {
    return std::uint64_t{static_cast<std::uint32_t>(first)} << 32 | static_cast<std::uint32_t>(end);
  }
  static int32 first_of(std::uint64_t r) { return static_cast<int32>(r >> 32); }
  static int32 end_of(std::uint64_t r) { return static_cast<int32>(r & 0xffffffffu); }

  // The next unit worker w runs: the first left of its block, else the last of the block with
  // most left; -1 when none is left.
  int32 take_unit(int32 w) {
    std::atomic<std::uint64_t>& own = left_[static_cast<std::size_t>(w)].units;
    for (std::uint64_t r = own.load(); first_of(r) < end_of(r);) {
      if (own.compare_exchange_weak(r, range(first_of(r) + 1, end_of(r)))) return first_of(r);
    }
    const auto left = [](std::uint64_t r) { return end_of(r) - first_of(r); };
    for (;;) {
      int32 victim = -1, most = 0;
      for (int32 v = 0; v < workers_in_step_; ++v) {
        const int32 n = left(left_[static_cast<std::size_t>(v)].units.load());
        if (n > most) {
          most = n;
          victim = v;
        }
      }
      if (victim < 0) return -1;
      std::atomic<std::uint64_t>& other = left_[static_cast<std::size_t>(victim)].units;
      std::uint64_t r = other.load();
      while (left(r) > 0) {
        if (other.compare_exchange_weak(r, range(first_of(r), end_of(r) - 1))) return end_of(r) - 1;
      }
    }
  }

  void work(int32 w) {
    const int32 list_size = unit_area_count();
    std::vector<void*>& mine = worker_areas_[static_cast<std::size_t>(w)];
    mine.resize(static_cast<std::size_t>(list_size));
    for (int32 a = 0; a < list_size; ++a) mine[static_cast<std::size_t>(a)] = unit_area(a).address();
    std::uint64_t seen = 0;
    {
      std::lock_guard lock(mutex_);
      seen = signal_.load();
      ++ready_count_;
    }
    ready_.notify_all();
    for (;;) {
      // A worker sleeps between steps, as soon as its part is done: the other workers' units end
      // hundreds of microseconds later, and the next step follows the replay of this one as long
      // after, so that spinning for it burns a processor in vain.
      {
        std::unique_lock lock(mutex_);
        start_.wait(lock, [&] { return signal_.load() != seen; });
      }
      seen = signal_.load();
      if ((seen & quit_signal) != 0) return;
      // The step's other values are read only by the workers it takes, which the caller waits for.
      if (w >= static_cast<int32>(seen & workers_mask)) continue;
      run_step(w, mine, list_size);
      if (busy_.fetch_sub(1) == 1) {
        std::lock_guard lock(mutex_);
        done_.notify_all();
      }
    }
  }

  // Worker w's part of the step, on its areas `mine`. Worker 0, the calling thread, starts from
  // its own areas, which are the step's start.
  void run_step(int32 w, std::vector<void*>& mine, int32 list_size) {
    if (carry_all_) {
      // Units whose results do not depend on where they start: the areas are copied in once,
      // and each worker takes the next unit as it comes free. The units are taken in their
      // order, so that a worker never runs a unit after the last one taken.
      bool copied = w == 0;
      for (;;) {
        const int32 i = next_unit_.fetch_add(1);
        if (i >= count_ || i > stop_at_.load()) break;
        if (!copied) copy_in(mine, list_size);
        copied = true;
        if (!run_unit(w, i)) break;
      }
      return;
    }
    // The worker's own block in its order, each unit from the areas as the one before left them,
    // as the serial run leaves them to it (so that what a worker keeps for itself serves the
    // neighbouring trials, and the same units of a later pass find it again, kept passes
    // among them, which compare what the earth-pressure run before left); then, while another
    // block has units left, the last of the one with most, from the step's start: the units of
    // a row differ in cost a hundredfold (a trial body walked afresh or its passes taken
    // again), so that fixed blocks alone leave most workers waiting for the one with the
    // costly units. The areas the step's last unit left are copied for the caller as it ends.
    for (int32 before = -1;;) {
      const int32 i = take_unit(w);
      if (i < 0) break;
      if (i > stop_at_.load()) continue;
      // Worker 0's first unit starts from the areas as they are; another worker's first, and a
      // unit that does not follow the one before, from the step's start.
      if (before < 0 ? w != 0 : i != before + 1) copy_in(mine, list_size);
      before = i;
      if (!run_unit(w, i)) break;
    }
  }

  // The areas of the step from its start into a worker's own.
  void copy_in(std::vector<void*>& mine, int32 list_size) {
    for (int32 a = 0; a < list_size; ++a) {
      if (in_step_[static_cast<std::size_t>(a)] == 0) continue;
      unit_area(a).assign(mine[static_cast<std::size_t>(a)], snapshot_[static_cast<std::size_t>(a)]);
    }
  }

  // Spins until ready() or for spin_time: the calling thread waits so for the workers' last
  // units, which often end within tens of microseconds of its own, as long as waking it would
  // take. False where the time passed (the caller sleeps then), and at once where the threads
  // outnumber the processors the process may run on: a spinning thread would keep one that has
  // work from running.
  template <typename Ready>
  bool spin_until(const Ready& ready) const {
    if (!spin_.load()) return ready();
    const auto end = std::chrono::steady_clock::now() + spin_time;
    for (std::uint32_t k = 1;; ++k) {
      if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
      if (k % 64 == 0 && std::chrono::steady_clock::now() >= end) return false;
    }
  }
  static constexpr std::chrono::microseconds spin_time{100};
  std::atomic<bool> spin_{false};

  // Runs unit i on worker w into its log; false when it ended the step.
  bool run_unit(int32 w, int32 i) {
    kit::UnitLog& log = logs_[static_cast<std::size_t>(i)];
    kit::unit_log() = &log;
    running_unit = true;
    running_worker = w;
    bool go_on = false;
    try {
      go_on = (*unit_)(i);
      // The status the unit reached, raised on the calling thread as the serial run raises it.
      const int32 status = program_state.run_status;
      log.emplace_back([status] { raise_run_status(status); });
    } catch (...) {
      // A fault of the unit (an index out of range, memory that ran out) reaches the calling
      // thread where the serial run meets it: thrown again there at the unit's place in the
      // replay, after what the unit noted before it. The step ends with the unit.
      log.emplace_back([fault = std::current_exception()] { std::rethrow_exception(fault); });
    }
    running_unit = false;
    kit::unit_log() = nullptr;
    ran_by_[static_cast<std::size_t>(i)] = w;
    if (i == count_ - 1) {
      // The areas the step leaves: the caller takes them after the step, as the serial run
      // leaves them after its last unit, while this worker may go on with other units.
      const std::vector<void*>& mine = worker_areas_[static_cast<std::size_t>(w)];
      for (std::size_t a = 0; a < last_unit_areas_.size(); ++a) {
        if (in_step_[a] != 0) unit_area(static_cast<int32>(a)).assign(last_unit_areas_[a], mine[a]);
      }
    }
    if (go_on) return true;
    int32 at = stop_at_.load();
    while (i < at && !stop_at_.compare_exchange_weak(at, i)) {
    }
    return false;
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_, done_, ready_;
  // The step a worker waits for in one word: a count that each step raises by step_signal, the
  // workers the step takes in the low bits, and quit_signal once the pool ends.
  static constexpr std::uint64_t workers_mask = 0xffff, quit_signal = 0x10000, step_signal = 0x20000;
  std::atomic<std::uint64_t> signal_{0};
  int32 ready_count_ = 0;
  std::atomic<int32> busy_{0};
  int32 workers_in_step_ = 0;
  const std::function<bool(int32)>* unit_ = nullptr;
  int32 count_ = 0;
  bool carry_all_ = false;
  std::atomic<int32> next_unit_{0};
  std::atomic<int32> stop_at_{INT_MAX};
  // The units left of each worker's block (range()), each on a cache line of its own.
  struct alignas(64) Left {
    std::atomic<std::uint64_t> units{0};
  };
  std::array<Left, most_threads> left_;
  // The areas as the step started, and whether each is of the step's kind.
  std::vector<void*> snapshot_;
  std::vector<char> in_step_;
  // The areas as the step's last unit left them.
  std::vector<void*> last_unit_areas_;
  // Where each worker's areas lie (an array: a worker holds its entry while others start).
  std::array<std::vector<void*>, most_threads> worker_areas_;
  std::vector<int32> ran_by_;
  std::vector<kit::UnitLog> logs_;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

int32 calculation_threads() {
  int32 n = chosen_threads.load();
  if (n == 0) {
    n = threads_from_environment();
    chosen_threads.store(n);
  }
  return n;
}

void set_calculation_threads(int32 count) { chosen_threads.store(std::clamp(count, 0, most_threads)); }

int32 run_units(int32 count, const std::function<bool(int32)>& unit, const std::function<void(int32)>& done,
                const UnitStep& step) {
  if (count <= 0) return 0;
  steps_ran.store(true);
  return pool().run(count, unit, done, step);
}

void release_step_memory() {
  if (!steps_ran.exchange(false)) return;
  release_noted_blocks();
  malloc_trim(0);
}

int32 unit_workers(int32 count, int32 least) {
  return std::min(calculation_threads(), count / (least > 0 ? least : unit_block_least));
}

bool in_unit() { return running_unit; }

int32 unit_worker() { return running_worker; }

bool register_step_merge(StepMerge merge) {
  step_merges().push_back(merge);
  return true;
}

}  // namespace core
