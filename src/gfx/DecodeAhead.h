// Image files decoded ahead on worker threads: a scene names the sheets it is about to load, workers read and
// decode them in that order while the scene loads the first ones, and each load takes its texels from here.
// A load still reads its file itself at its own moment and takes the worker's texels only when the worker
// read exactly the same bytes, so a missing, changed or corrupt file fails or succeeds exactly as it would
// without the workers (a worker's failed decode is handed back as a failure). Only the decode runs on the
// workers; textures are made on the calling thread. Decoded texels waiting to be taken stay under a budget.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Texels.h"

namespace gfx {

// One image a load will ask for: the file, the size it is loaded at (0 x 0: the image's own) and its colour key.
// checkOnly: the scene may not show it, and on a device that holds texels it is only checked (decoded once
// to know it loads; see gfx::TextureKeep::Check), not made a texture.
struct ImageRequest {
  std::string file;
  int width = 0;
  int height = 0;
  uint32_t colourKey = 0;
  bool checkOnly = false;
};

class DecodeAhead {
 public:
  // Bytes of decoded texels that may wait to be taken (a little more than the desktop keeps of sheets, so
  // most of a scene can be decoded while the one before fades out); one image larger than that decodes alone.
  static constexpr std::size_t kDefaultBudget = std::size_t(128) << 20;
  // Workers: one fewer than the processors this process may run on, at least one, at most six.
  static int DefaultWorkers();

  explicit DecodeAhead(int workers = DefaultWorkers(), std::size_t budgetBytes = kDefaultBudget);
  ~DecodeAhead();  // stops the workers (an image being decoded is finished and dropped)
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // Queues the images in order; one already queued or decoded and not taken is not queued again.
  void Start(const std::vector<ImageRequest>& requests);
  // The outcome for `request` when its file holds exactly `bytes`: Decoded with the texels (width and
  // height set to the size decoded; 0 x 0 requests get the image's own), Failed when the decode failed, None
  // when nothing was queued for it or the worker read other bytes (the caller decodes itself). Waits for a
  // worker that is decoding it; one still queued is taken off the queue and left to the caller.
  enum class Outcome { None, Decoded, Failed };
  Outcome Take(const ImageRequest& request, const std::vector<uint8_t>& bytes, platform::Texels& rgba,
               int& width, int& height);
  // Drops everything queued or decoded and not taken; how many images that was.
  std::size_t Clear();
  // Waits while a worker decodes `request` and no other image is decoded and not taken: true once nothing
  // is decoding it (done, queued or not asked for; Take then settles it), false while it is still being
  // decoded and another image is ready for TakeFirstDone.
  bool WaitForOrAnother(const ImageRequest& request);
  // Takes the first image that a worker read and decoded or failed to decode, in the order queued: its
  // request, the bytes the worker read and the outcome (the texels when Decoded). False when there is none.
  // `except`, when given, is never taken (the image a load is waiting for, which Take hands to it).
  bool TakeFirstDone(ImageRequest& request, std::vector<uint8_t>& bytes, Outcome& outcome,
                     platform::Texels& rgba, int& width, int& height, const ImageRequest* except = nullptr);

  // Where the texels of an attached image go (see Attach): the decoded rows, or none when it did not decode.
  using Sink = std::function<void(platform::Texels rgba)>;
  // True when an image of `request` is queued, being decoded or decoded and not taken (Attach would take it).
  bool Has(const ImageRequest& request) const;
  // Instead of a Take: hands the image's texels to `sink` once a worker has decoded them, from the thread
  // that finishes it (before this returns when it is done already). When the worker read other bytes than
  // `bytes`, the texels are decoded from `bytes` first, so the sink always gets the decode of exactly the
  // bytes the load read. False when Has is false (the sink is dropped). An attached image is no longer
  // Waiting, Clear leaves it, it may start past the budget (its texels are not held here once decoded) and
  // the destructor hands it to its sink undecoded (no texels) if no worker started it.
  bool Attach(const ImageRequest& request, const std::vector<uint8_t>& bytes, Sink sink);

  bool Ready(const ImageRequest& request) const;  // decoded and not taken
  std::size_t Waiting() const;    // images queued, being decoded or decoded and not taken
  std::size_t HeldBytes() const;  // texels decoded (or being decoded) and not taken

 private:
  enum class State { Queued, Running, Done };
  struct Job {
    std::string key;
    ImageRequest request;
    State state = State::Queued;
    bool dropped = false;  // cleared or stopped while running: the worker throws the result away
    bool read = false;     // the worker could read the file
    bool decoded = false;  // and decode it
    std::vector<uint8_t> bytes;
    platform::Texels rgba;
    int width = 0, height = 0;
    std::size_t cost = 0;  // texels counted against the budget
    Sink sink;                       // attached: the texels go there
    std::vector<uint8_t> loadBytes;  // attached: the bytes the load read
  };
  using JobList = std::list<Job>;

  void Work();
  JobList::iterator NextRunnable();
  // Under the lock: the first done job whose file was read, other than the one of key `except`.
  JobList::const_iterator FirstDone(const std::string& except) const;
  void Forget(JobList::iterator job);  // under the lock: off the books and out of the list
  // A done job's outcome; its texels and size go to the caller when it decoded.
  static Outcome HandTexels(Job& job, platform::Texels& rgba, int& width, int& height);
  // Under the lock, a job taken: its budget freed, the job gone, the lock released, the workers woken.
  void Release(JobList::iterator job, std::unique_lock<std::mutex>& lock);
  // Under the lock, an attached job done: out of the books and the list, the lock released, then its texels
  // (decoded again from the load's bytes when the worker read others) handed to its sink. `loadBytes`: the
  // bytes the load read, or null for the job's own copy of them.
  void HandToSink(JobList::iterator job, std::unique_lock<std::mutex>& lock,
                  const std::vector<uint8_t>* loadBytes = nullptr);

  const int workers_;
  const std::size_t budget_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job queued, budget freed or stopping
  std::condition_variable done_;  // a job finished
  JobList jobs_;
  std::map<std::string, JobList::iterator> byKey_;  // jobs not dropped
  std::size_t held_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // started at the first Start
};

}  // namespace gfx
