/*
 * Worker threads read and parse the files named to Start, and Take hands each result over once.
 * One mutex guards the queue, the path map and the job states, and is released during the read and
 * parse. Jobs are shared pointers, so one taken out of the map stays alive for the worker still
 * filling it.
 */
#include "gfx/XModelAhead.h"

#include <algorithm>

#include "gfx/DecodeAhead.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelLoader.h"

namespace gfx {

XModelAhead& XModelAhead::Instance() {
  static XModelAhead ahead(DecodeAhead::DefaultWorkers());
  return ahead;
}

XModelAhead::XModelAhead(int workers) : workers_(std::max(workers, 1)) {}

XModelAhead::~XModelAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // Must come after the block above, since Clear locks the same mutex.
  Clear();
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void XModelAhead::Start(const std::vector<std::string>& files) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    for (const std::string& file : files) {
      if (byPath_.count(file)) continue;
      auto job = std::make_shared<Job>();
      job->path = file;
      byPath_[file] = job;
      queue_.push_back(job);
    }
    // Threads grow with the files not yet taken, up to the limit: three files and eight workers
    // make three threads.
    const int wanted = std::min<int>(workers_, int(byPath_.size()));
    while (int(threads_.size()) < wanted) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_all();
}

void XModelAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::shared_ptr<Job> job = queue_.front();
    queue_.pop_front();
    // Set before unlocking, so Take sees either a job it can still pull from the queue or one it
    // must wait for.
    job->state = State::Running;
    const std::string path = job->path;
    lock.unlock();

    std::vector<uint8_t> bytes;
    XModel model;
    std::string error;
    const bool read = ReadFileBytes(path, bytes);
    const bool ok = read && LoadXModelFromMemory(bytes, model, error);

    lock.lock();
    if (!job->dropped) {
      job->read = read;
      job->ok = ok;
      job->bytes = std::move(bytes);
      job->model = std::move(model);
      job->error = std::move(error);
    }
    job->state = State::Done;
    done_.notify_all();
  }
}

bool XModelAhead::Take(const std::string& path, const std::vector<uint8_t>& bytes, bool& ok, XModel& out,
                       std::string& error) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = byPath_.find(path);
  if (found == byPath_.end()) return false;
  std::shared_ptr<Job> job = found->second;
  // Leaving the map before the wait keeps a Clear made meanwhile from marking this job dropped,
  // which would discard the result being waited for.
  byPath_.erase(found);
  if (job->state == State::Queued) {
    queue_.erase(std::find(queue_.begin(), queue_.end(), job));  // the caller parses it now
    return false;
  }
  done_.wait(lock, [&] { return job->state == State::Done; });
  if (!job->read || job->bytes != bytes) return false;
  ok = job->ok;
  if (ok) {
    out = std::move(job->model);
  } else {
    error = job->error;
  }
  return true;
}

void XModelAhead::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The mark matters to a job already running: its worker still finishes, but stores nothing.
  for (auto& entry : byPath_) entry.second->dropped = true;
  byPath_.clear();
  queue_.clear();
}

bool XModelAhead::Ready(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = byPath_.find(path);
  return found != byPath_.end() && found->second->state == State::Done;
}

std::size_t XModelAhead::Waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return byPath_.size();
}

}  // namespace gfx
