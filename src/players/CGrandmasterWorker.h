// The Grandmaster search on a thread of its own, so that the frame loop never waits on it: Start
// hands it a position and returns at once, the frame loop asks Done each frame and takes the
// Result, and Stop (or the destructor) raises the stop flag and waits for the thread, which the
// search notices within a thousand nodes. The search and its table are made once, with the
// worker, and live as long as it does: one table for a whole match.
#pragma once

#include "players/CGrandmasterBoard.h"
#include "players/CGrandmasterSearch.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

class CGrandmasterWorker {
public:
  explicit CGrandmasterWorker(size_t tableMegabytes = CGrandmasterSearch::kDefaultTableMegabytes);
  ~CGrandmasterWorker();
  CGrandmasterWorker(const CGrandmasterWorker &) = delete;
  CGrandmasterWorker &operator=(const CGrandmasterWorker &) = delete;

  // Starts a search of the position, stopping one under way first. `played` are the match's earlier
  // positions (see CGrandmasterSearch::SetPlayedPositions); `accept` may keep moves out at the top.
  void Start(const CGrandmasterBoard &position, const SGmLimits &limits, std::vector<uint64_t> played = {},
             CGrandmasterSearch::RootFilter accept = {});
  // Whether a search was started and has finished; its result is then in Result.
  bool Done() const { return started_ && finished_.load(std::memory_order_acquire); }
  // Whether a search is under way.
  bool Busy() const { return started_ && !finished_.load(std::memory_order_acquire); }
  // The finished search's result (after Done).
  const SGmResult &Result() const { return result_; }
  // Stops a search under way and waits for its thread; forgets any result.
  void Stop();

private:
  std::unique_ptr<CGrandmasterSearch> search_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  bool started_ = false;
  SGmResult result_;
};
