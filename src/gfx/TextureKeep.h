// Sprite-sheet textures kept across scene switches: a texture a scene releases stays on the device, and the
// next load of the same file at the same size and colour key takes it back instead of decoding the file again.
// The file is read at every load, so a missing or changed file behaves exactly as without the keep (a changed
// file is decoded afresh; a missing one fails). When a new texture would take all textures loaded through the
// keep past the memory budget, kept ones that nobody uses are released first, latest released first, except
// those the loads a scene announced (Expect) will take back.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gfx/DecodeAhead.h"
#include "gfx/TextureLoader.h"
#include "platform/Platform.h"

namespace gfx {

class TextureKeep {
 public:
  // Bytes of RGBA texels (width x height x 4) that textures loaded through the keep may hold together before
  // unused ones are released: what a scene holds live plus up to this much kept for the next scenes. A device
  // that keeps no texels (headless) counts nothing, so there every sheet stays. 96 MiB keeps a long session's
  // peak well under 400 MiB; a story reached from the town map again then decodes part of its sheets anew
  // (about 20 ms more; a story's script shows 20-90 MiB of sheets, the sale day's come to 127).
  static constexpr std::size_t kDefaultBudget = std::size_t(96) << 20;

  explicit TextureKeep(std::size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}
  ~TextureKeep();  // releases the unused kept textures; textures still in use stay with their owners
  TextureKeep(const TextureKeep&) = delete;
  TextureKeep& operator=(const TextureKeep&) = delete;

  // CreateTextureFromFile through the keep: an unused kept texture of the same file bytes, size and key
  // comes back without decoding; otherwise the file is decoded. False on the same failures.
  bool Load(const std::string& file, int width, int height, uint32_t colourKey, TextureRecord& out);
  // Whether sheets a scene may not show are only checked (Check) instead of loaded: on a device that holds
  // texels. Elsewhere (headless) every sheet is loaded as it always was.
  bool ChecksOnly() const;
  // The failures of Load without making a texture: the file is read, and decoded unless it holds the same
  // bytes as a texture made or a file checked before at this size and key (those decoded then) or bytes the
  // shipped list knows decode (gfx::ImageSums). True when Load would succeed.
  bool Check(const std::string& file, int width, int height, uint32_t colourKey);
  // Starts decoding on worker threads the sheets a scene is about to load in this order, except those an
  // unused kept texture will serve when their turn comes (a 0 x 0 request is always decoded ahead). Those
  // kept textures are claimed: no room is made by releasing them until their loads come or ForgetAhead.
  // A request only to be checked is decoded ahead only when no texture or earlier check knows its file and
  // there is no shipped list (gfx::ImageSums) that may know it.
  void Expect(const std::vector<ImageRequest>& requests);
  std::size_t AheadWaiting() const { return ahead_.Waiting(); }  // decoded ahead or on the way, not taken
  // The decode of a load of `request` from its file's bytes: the texels decoded ahead when a worker read
  // the same bytes, else decoded here. False on the failures of DecodeForTexture. While a worker is still
  // decoding it, sheets the others finished are made into textures (UploadOneAhead); their loads take them
  // when the file still holds the bytes the worker read, and otherwise decode it afresh.
  bool Decode(const ImageRequest& request, const std::vector<uint8_t>& bytes, int& width, int& height,
              platform::Texels& rgba);
  // Forgets what was decoded ahead and not taken, and the claims of loads that did not come (once a scene
  // is built); how many images were decoded ahead and not taken.
  std::size_t ForgetAhead();
  // Makes the first sheet the workers have finished into a texture now, for its load to take (a load
  // waiting for a worker does this meanwhile). False when none is finished.
  bool UploadOneAhead(const ImageRequest* except = nullptr);  // `except`: a sheet a load waits for
  // For a load of `request` at the image's own size (0 x 0, the texture cache's) from its file's bytes: true
  // when UploadOneAhead made it from exactly these bytes, with `decoded` false when the decode failed (the
  // load fails) and the texture in `out` otherwise.
  bool TakeUploaded(const ImageRequest& request, const std::vector<uint8_t>& bytes, bool& decoded,
                    TextureRecord& out);
  std::size_t UploadedAhead() const { return uploaded_.size(); }  // made into textures, not yet loaded
  // For a load of `request` from its file's bytes, on a device that fills textures later: when the shipped
  // list knows these bytes decode (gfx::ImageSums) and a worker has them on the way, a texture the worker's
  // texels fill once decoded (the device waits for them at its first use), so the load goes on without
  // waiting for the decode or the upload. False otherwise: the load decodes and uploads as before.
  bool FillLater(const ImageRequest& request, const std::vector<uint8_t>& bytes, TextureRecord& out);
  // Takes back a texture Load handed out; false (nothing done) for any other handle.
  bool Release(platform::TextureHandle texture);

  std::size_t KeptCount() const { return idle_.size(); }  // unused textures held
  std::size_t Bytes() const { return bytes_; }             // texels of every texture loaded through the keep
  void SetBudget(std::size_t bytes);

 private:
  struct Entry {
    std::string key;               // file, size and colour key
    std::vector<uint8_t> encoded;  // the file's bytes when it was decoded
    std::size_t bytes = 0;
    bool inUse = true;
    std::list<platform::TextureHandle>::iterator idleAt;
  };
  // A sheet decoded ahead and made into a texture before its load: the bytes the worker read, and the
  // texture (none when the decode failed: the load fails).
  struct Uploaded {
    std::vector<uint8_t> encoded;
    bool decoded = false;
    TextureRecord record;
  };
  // Whether a texture or a check has seen this key decode (with exactly these bytes, unless none are given).
  bool Knows(const std::string& key, const std::vector<uint8_t>* bytes) const;
  void Drop(platform::TextureHandle texture);
  void ReleaseUploaded();
  void Trim(std::size_t incoming);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::map<platform::TextureHandle, Entry> entries_;
  std::multimap<std::string, platform::TextureHandle> byKey_;  // unused ones only
  std::list<platform::TextureHandle> idle_;                    // unused ones in the order released
  std::set<platform::TextureHandle> claimed_;                  // unused ones the expected loads will take
  std::map<std::string, Uploaded> uploaded_;                   // by key
  std::map<std::string, std::vector<uint8_t>> checked_;        // key: the file's bytes when checked
  DecodeAhead ahead_;
};

}  // namespace gfx
