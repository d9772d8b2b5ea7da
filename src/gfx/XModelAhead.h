// Model files parsed ahead on worker threads: the game names the models it is about to load, workers read
// and parse them meanwhile, and LoadXModel takes a worker's model when the file holds exactly the bytes the
// worker read (the file is still read at the load's own moment, so a missing, changed or malformed file
// fails or succeeds exactly as it would without the workers, with the same error). Only the parse runs on
// the workers; meshes and their textures are made by the loads, on the calling thread, in their order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gfx/XModel.h"

namespace gfx {

class XModelAhead {
 public:
  // The one the loads consult (none until Start is first called).
  static XModelAhead& Instance();

  explicit XModelAhead(int workers);
  ~XModelAhead();  // stops the workers (a model being parsed is finished and dropped)
  XModelAhead(const XModelAhead&) = delete;
  XModelAhead& operator=(const XModelAhead&) = delete;

  // Queues the files in order; one already queued or parsed and not taken is not queued again.
  void Start(const std::vector<std::string>& files);
  // The worker's result for `path` when it read exactly `bytes`: true with `ok` the parse's outcome (the
  // model or the error set); false when nothing was queued for it or the worker read other bytes. Waits for
  // a worker parsing it; one still queued is taken off the queue and left to the caller.
  bool Take(const std::string& path, const std::vector<uint8_t>& bytes, bool& ok, XModel& out, std::string& error);
  // Drops everything queued or parsed and not taken.
  void Clear();
  std::size_t Waiting() const;  // files queued, being parsed or parsed and not taken
  bool Ready(const std::string& path) const;  // parsed and not taken

 private:
  enum class State { Queued, Running, Done };
  struct Job {
    std::string path;
    State state = State::Queued;
    bool dropped = false;
    bool read = false, ok = false;
    std::vector<uint8_t> bytes;
    XModel model;
    std::string error;
  };
  void Work();

  const int workers_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<Job>> queue_;             // not started, in order
  std::map<std::string, std::shared_ptr<Job>> byPath_;  // not taken and not dropped
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace gfx
