#include "platform/sdl/TextureUploader.h"

#include <algorithm>
#include <future>

namespace platform::sdl {

void TextureUploader::Upload(GLuint texture, int width, int height, const uint8_t* rgba) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Level 0 only until a draw may minify it (the device's PrepareMipmaps). Told before the image, so that
  // the driver sets aside memory for that one level and not for a whole chain of them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

TextureUploader::TextureUploader(std::function<bool()> bind, std::function<void()> unbind) {
  if (!bind) return;
  std::promise<bool> started;
  std::future<bool> bound = started.get_future();
  thread_ = std::thread([this, &started, bind = std::move(bind), unbind = std::move(unbind)]() mutable {
    const bool ok = bind();
    started.set_value(ok);
    if (ok) Run(std::move(unbind));
  });
  threaded_ = bound.get();
  if (!threaded_) thread_.join();
}

TextureUploader::~TextureUploader() {
  SettleAll();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TextureUploader::Run(std::function<void()> unbind) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) break;  // stopping, nothing left
    const GLuint texture = queue_.front();
    queue_.pop_front();
    Entry& e = entries_.at(texture);  // stays: only Settle erases it, after the upload
    Texels rgba = std::move(e.rgba);
    const int width = e.width, height = e.height;
    lock.unlock();
    if (rgba.size() != size_t(width) * height * 4) rgba = Texels::Zeroed(size_t(width) * height * 4);
    Upload(texture, width, height, rgba.data());
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence) glFlush();
    else glFinish();  // no fence to wait on: the upload is complete before it is handed over
    rgba = {};  // the texels go back to the system here, not on the game's thread
    lock.lock();
    e.fence = fence;
    e.uploaded = true;
    done_.notify_all();
  }
  lock.unlock();
  if (unbind) unbind();
}

void TextureUploader::Reserve(GLuint texture, int width, int height) {
  std::lock_guard<std::mutex> lock(mutex_);
  Entry& e = entries_[texture];
  e = Entry{};
  e.width = width;
  e.height = height;
  ++reserved_;
}

void TextureUploader::Fill(GLuint texture, Texels rgba) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(texture);
    if (it == entries_.end() || it->second.filled) return;
    it->second.rgba = std::move(rgba);
    it->second.filled = true;
    if (threaded_) {
      if (it->second.waited) queue_.push_front(texture);  // a use is waiting for it already
      else queue_.push_back(texture);
    }
  }
  if (threaded_) wake_.notify_one();
  done_.notify_all();
}

bool TextureUploader::Settle(GLuint texture) {
  if (reserved_.load() == 0) return false;
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = entries_.find(texture);
  if (it == entries_.end()) return false;
  Entry& e = it->second;
  if (threaded_ && e.filled && !e.uploaded) {
    // Waited for: it goes before the textures nobody is waiting for yet.
    auto at = std::find(queue_.begin(), queue_.end(), texture);
    if (at != queue_.end() && at != queue_.begin()) {
      queue_.erase(at);
      queue_.push_front(texture);
    }
  }
  e.waited = true;
  done_.wait(lock, [&] { return threaded_ ? e.uploaded : e.filled; });
  Texels rgba = std::move(e.rgba);
  const int width = e.width, height = e.height;
  GLsync fence = e.fence;
  entries_.erase(it);
  --reserved_;
  lock.unlock();
  if (threaded_) {
    // The other context's upload is complete before this one samples the texture.
    if (fence) {
      glWaitSync(fence, 0, GL_TIMEOUT_IGNORED);
      glDeleteSync(fence);
    }
  } else {
    if (rgba.size() != size_t(width) * height * 4) rgba = Texels::Zeroed(size_t(width) * height * 4);
    Upload(texture, width, height, rgba.data());
  }
  return true;
}

void TextureUploader::SettleAll() {
  std::vector<GLuint> all;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [texture, e] : entries_) all.push_back(texture);
  }
  for (GLuint t : all) Settle(t);
}

}  // namespace platform::sdl
