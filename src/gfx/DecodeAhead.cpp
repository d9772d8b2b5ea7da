/*
 * Queues images as jobs, decodes them on worker threads and hands each result to Take,
 * TakeFirstDone or a sink. jobs_ keeps the jobs in queue order, and byKey_ points at those a
 * caller can still ask for. A job leaves byKey_ when it is taken, attached or cleared, but may
 * stay in jobs_ until a worker has finished with it. One mutex guards both and held_; it is
 * released while files are read, images decoded and sinks run.
 */
#include "gfx/DecodeAhead.h"

#include <sched.h>

#include <algorithm>

#include "gfx/TextureLoader.h"

namespace gfx {
namespace {
// checkOnly is not part of the key, so requests that differ only in it share one job.
std::string KeyOf(const ImageRequest& r) {
  return r.file + '\n' + std::to_string(r.width) + 'x' + std::to_string(r.height) + '/' +
         std::to_string(r.colourKey);
}
}  // namespace

int DecodeAhead::DefaultWorkers() {
  cpu_set_t set;
  int cpus = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
  if (cpus <= 0) cpus = int(std::thread::hardware_concurrency());
  // Eight usable processors give 7, cut to 6; a single one gives 0, raised to 1.
  return std::clamp(cpus - 1, 1, 6);
}

DecodeAhead::DecodeAhead(int workers, std::size_t budgetBytes)
    : workers_(std::max(workers, 1)), budget_(budgetBytes) {}

DecodeAhead::~DecodeAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so a worker between testing its wait condition and going to sleep cannot
    // miss the wake-up.
    stopping_ = true;
  }
  Clear();
  wake_.notify_all();
  // Joined before jobs_ is walked, because that walk takes no lock.
  for (std::thread& t : threads_) t.join();
  // Attached images no worker started: their sinks still hear of them, without texels.
  for (Job& job : jobs_) {
    if (job.sink) job.sink({});
  }
}

void DecodeAhead::Start(const std::vector<ImageRequest>& requests) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    for (const ImageRequest& r : requests) {
      std::string key = KeyOf(r);
      if (byKey_.count(key)) continue;
      Job job;
      job.key = key;
      job.request = r;
      // An estimate until the decode: 1024 x 768 counts 3,145,728 bytes, while a 0 x 0 request
      // counts nothing yet.
      if (r.width > 0 && r.height > 0) job.cost = std::size_t(r.width) * r.height * 4;
      // List iterators survive inserts and the erasing of other jobs, which lets byKey_ and
      // running workers hold on to them.
      byKey_.emplace(std::move(key), jobs_.insert(jobs_.end(), std::move(job)));
    }
    while (int(threads_.size()) < workers_) threads_.emplace_back([this] { Work(); });
  }
  wake_.notify_all();
}

DecodeAhead::JobList::iterator DecodeAhead::NextRunnable() {
  bool blocked = false;
  for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
    if (it->state != State::Queued) continue;
    // An attached job goes whatever the budget: its texels leave as soon as they are decoded, and a load
    // may be waiting for them while the texels that fill the budget wait for that same load to go on.
    if (it->sink) return it;
    // Otherwise the first queued job goes next; it waits while decoded texels fill the budget, unless
    // none wait.
    if (blocked) continue;
    // With a budget of 100 bytes and 60 held, a job of 50 waits, and a later one of 30 waits
    // behind it to keep the order; with nothing held, even one of 500 goes.
    if (held_ == 0 || held_ + it->cost <= budget_) return it;
    blocked = true;
  }
  return jobs_.end();
}

void DecodeAhead::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    JobList::iterator job;
    // The condition also picks the job, which may be unset when stopping_ ends the wait; hence the
    // return before it is used.
    wake_.wait(lock, [&] { return stopping_ || (job = NextRunnable()) != jobs_.end(); });
    if (stopping_) return;
    job->state = State::Running;
    held_ += job->cost;
    // Copied for use without the lock. The job itself stays in the list meanwhile, since Forget
    // only marks a running one.
    const ImageRequest request = job->request;
    lock.unlock();

    std::vector<uint8_t> bytes;
    platform::Texels rgba;
    int width = request.width, height = request.height;
    const bool read = ReadFileBytes(request.file, bytes);
    const bool decoded = read && DecodeForTexture(bytes, width, height, request.colourKey, rgba);

    lock.lock();
    if (job->dropped) {
      held_ -= job->cost;
      jobs_.erase(job);
      wake_.notify_all();
      continue;
    }
    held_ -= job->cost;
    // The estimate gives way to the bytes really decoded. Whoever removes the job subtracts this
    // stored cost, so it must not change without held_.
    job->cost = rgba.size();
    held_ += job->cost;
    job->read = read;
    job->decoded = decoded;
    job->bytes = std::move(bytes);
    job->rgba = std::move(rgba);
    job->width = width;
    job->height = height;
    job->state = State::Done;
    if (job->sink) {
      HandToSink(job, lock);
      // HandToSink gave up the lock, and the wait at the top of the loop needs it held.
      lock.lock();
      continue;
    }
    done_.notify_all();
  }
}

// The byKey_ entry is left to the caller, as Clear is iterating over that map.
void DecodeAhead::Forget(JobList::iterator job) {
  if (job->state == State::Running) {
    job->dropped = true;  // the worker erases it when it finishes
    return;
  }
  if (job->state == State::Done) held_ -= job->cost;
  jobs_.erase(job);
}

DecodeAhead::Outcome DecodeAhead::Take(const ImageRequest& request, const std::vector<uint8_t>& bytes,
                                       platform::Texels& rgba, int& width, int& height) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = byKey_.find(KeyOf(request));
  if (found == byKey_.end()) return Outcome::None;
  JobList::iterator job = found->second;
  // Out of byKey_ before the wait, so a Clear in the meantime cannot drop the job.
  byKey_.erase(found);
  if (job->state == State::Queued) {
    jobs_.erase(job);  // the caller decodes it now rather than wait for a worker to start
    return Outcome::None;
  }
  done_.wait(lock, [&] { return job->state == State::Done; });
  const Outcome outcome =
      job->read && job->bytes == bytes ? HandTexels(*job, rgba, width, height) : Outcome::None;
  Release(job, lock);
  return outcome;
}

DecodeAhead::Outcome DecodeAhead::HandTexels(Job& job, platform::Texels& rgba, int& width, int& height) {
  if (!job.decoded) return Outcome::Failed;
  rgba = std::move(job.rgba);
  width = job.width;
  height = job.height;
  return Outcome::Decoded;
}

// The iterator is dead afterwards, so callers move out what they need first.
void DecodeAhead::Release(JobList::iterator job, std::unique_lock<std::mutex>& lock) {
  held_ -= job->cost;
  jobs_.erase(job);
  lock.unlock();
  wake_.notify_all();
}

void DecodeAhead::HandToSink(JobList::iterator job, std::unique_lock<std::mutex>& lock,
                             const std::vector<uint8_t>* loadBytes) {
  // Sink, request and bytes leave the job before Release destroys it. The sink runs without the
  // lock, so one that calls Has or Waiting does not deadlock.
  Sink sink = std::move(job->sink);
  const std::vector<uint8_t> ownCopy = std::move(job->loadBytes);
  const std::vector<uint8_t>& load = loadBytes ? *loadBytes : ownCopy;
  const ImageRequest request = job->request;
  const bool same = job->read && job->bytes == load;
  platform::Texels rgba;
  if (same && job->decoded) rgba = std::move(job->rgba);
  Release(job, lock);
  if (!same) {
    int width = request.width, height = request.height;
    if (!DecodeForTexture(load, width, height, request.colourKey, rgba)) rgba = {};
  }
  sink(std::move(rgba));
}

bool DecodeAhead::Has(const ImageRequest& request) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return byKey_.count(KeyOf(request)) != 0;
}

bool DecodeAhead::Attach(const ImageRequest& request, const std::vector<uint8_t>& bytes, Sink sink) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = byKey_.find(KeyOf(request));
  if (found == byKey_.end()) return false;
  const JobList::iterator job = found->second;
  byKey_.erase(found);
  job->sink = std::move(sink);
  if (job->state == State::Done) {
    HandToSink(job, lock, &bytes);  // compared with the load's own bytes: no copy of them
  } else {
    job->loadBytes = bytes;  // for the worker, which compares them once it has decoded
    lock.unlock();
    wake_.notify_all();  // a queued one may go now, past the budget
  }
  return true;
}

std::size_t DecodeAhead::Clear() {
  std::size_t dropped = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Counts running jobs too, although those stay in jobs_ until their worker erases them.
    dropped = byKey_.size();
    for (auto& entry : byKey_) Forget(entry.second);
    byKey_.clear();
  }
  wake_.notify_all();
  return dropped;
}

DecodeAhead::JobList::const_iterator DecodeAhead::FirstDone(const std::string& except) const {
  for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
    // A job whose file could not be read is passed over and stays for Take, Attach or Clear.
    if (it->state == State::Done && !it->dropped && !it->sink && it->read && it->key != except) return it;
  }
  return jobs_.end();
}

bool DecodeAhead::WaitForOrAnother(const ImageRequest& request) {
  std::unique_lock<std::mutex> lock(mutex_);
  const std::string key = KeyOf(request);
  auto found = byKey_.find(key);
  if (found == byKey_.end() || found->second->state != State::Running) return true;
  const JobList::iterator job = found->second;
  done_.wait(lock, [&] { return job->state == State::Done || FirstDone(key) != jobs_.end(); });
  // When both images are done this is true, so the requested one goes first.
  return job->state == State::Done;
}

bool DecodeAhead::TakeFirstDone(ImageRequest& request, std::vector<uint8_t>& bytes, Outcome& outcome,
                                platform::Texels& rgba, int& width, int& height, const ImageRequest* except) {
  std::unique_lock<std::mutex> lock(mutex_);
  const auto first = FirstDone(except ? KeyOf(*except) : std::string());
  if (first == jobs_.end()) return false;
  // Erasing an empty range removes nothing but turns the const_iterator into an iterator.
  const JobList::iterator job = jobs_.erase(first, first);  // the same job, writable
  byKey_.erase(job->key);
  request = job->request;
  bytes = std::move(job->bytes);
  outcome = HandTexels(*job, rgba, width, height);
  Release(job, lock);
  return true;
}

bool DecodeAhead::Ready(const ImageRequest& request) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = byKey_.find(KeyOf(request));
  // Done covers failures as well, so true does not promise texels.
  return found != byKey_.end() && found->second->state == State::Done;
}

std::size_t DecodeAhead::Waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return byKey_.size();
}

std::size_t DecodeAhead::HeldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return held_;
}

}  // namespace gfx
