// Textures whose texels come later (IRenderDevice::ReserveTexture / FillTexture): a name is handed out at
// once, the texels arrive from any thread, and a thread of its own with a context that shares the game's
// objects puts them into the texture, so neither the decode nor the upload holds up the game's thread.
// Every use of a reserved texture on the game's thread first waits for it (Settle). Without a thread of its
// own (no shared context could be made current), the texels wait here and Settle uploads them.
#pragma once

#include <epoxy/gl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Texels.h"

namespace platform::sdl {

class TextureUploader {
 public:
  // `bind` makes a context that shares the game's objects current on the calling thread, false when it
  // cannot; `unbind` releases it. Both run on the uploader's own thread. Empty: no thread.
  TextureUploader(std::function<bool()> bind, std::function<void()> unbind);
  ~TextureUploader();  // uploads what it was handed, then stops its thread
  TextureUploader(const TextureUploader&) = delete;
  TextureUploader& operator=(const TextureUploader&) = delete;

  // Level 0 of `texture` from RGBA8 rows (top row first), with the game's sampling states: linear filtering,
  // repeat, the mip chain left for later (GL_TEXTURE_MAX_LEVEL 0). Binds it on unit 0 and unbinds it again.
  static void Upload(GLuint texture, int width, int height, const uint8_t* rgba);

  bool Threaded() const { return threaded_; }
  // On the game's thread: `texture` (a name from glGenTextures) is to get width x height texels later.
  void Reserve(GLuint texture, int width, int height);
  // From any thread: the texels of a reserved texture (none: transparent black).
  void Fill(GLuint texture, Texels rgba);
  // On the game's thread: waits until a reserved texture holds its texels (uploading them here without a
  // thread); true when `texture` was reserved (the binding of unit 0 may have changed). Cheap otherwise.
  bool Settle(GLuint texture);
  // Settles every reserved texture.
  void SettleAll();
  int Reserved() const { return reserved_.load(); }

 private:
  struct Entry {
    int width = 0, height = 0;
    bool filled = false;    // the texels arrived
    bool uploaded = false;  // the thread put them into the texture (fence set)
    bool waited = false;    // a use waits for it: it goes first
    Texels rgba;
    GLsync fence = nullptr;
  };
  void Run(std::function<void()> unbind);

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // texels to upload, or stopping
  std::condition_variable done_;  // texels arrived or uploaded
  std::map<GLuint, Entry> entries_;
  std::deque<GLuint> queue_;  // filled, waiting for the thread
  std::atomic<int> reserved_{0};
  bool stopping_ = false;
  bool threaded_ = false;
  std::thread thread_;
};

}  // namespace platform::sdl
