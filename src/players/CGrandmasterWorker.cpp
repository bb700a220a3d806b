#include "players/CGrandmasterWorker.h"

#include <utility>

CGrandmasterWorker::CGrandmasterWorker(size_t tableMegabytes)
    : search_(std::make_unique<CGrandmasterSearch>(tableMegabytes)) {}

CGrandmasterWorker::~CGrandmasterWorker() { Stop(); }

void CGrandmasterWorker::Stop() {
  stop_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
  stop_.store(false, std::memory_order_relaxed);
  finished_.store(false, std::memory_order_relaxed);
  started_ = false;
  result_ = SGmResult();
}

void CGrandmasterWorker::Start(const CGrandmasterBoard &position, const SGmLimits &limits,
                               std::vector<uint64_t> played, CGrandmasterSearch::RootFilter accept) {
  Stop();
  started_ = true;
  SGmLimits withStop = limits;
  withStop.stop = &stop_;
  search_->SetPlayedPositions(std::move(played));
  // The thread owns copies of everything it reads; the search is this worker's and nobody touches it
  // until the thread has been joined.
  thread_ = std::thread([this, position, withStop, accept = std::move(accept)] {
    result_ = search_->Search(position, withStop, accept);
    finished_.store(true, std::memory_order_release);
  });
}
