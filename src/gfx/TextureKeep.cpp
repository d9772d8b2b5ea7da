#include "gfx/TextureKeep.h"

#include <cstring>
#include <set>

#include "gfx/ImageSums.h"
#include "gfx/Render.h"

namespace gfx {
namespace {
platform::IRenderDevice* Device() {
  CRender* render = CRender::Instance();
  return render ? render->Device() : nullptr;
}

std::string KeyOf(const std::string& file, int width, int height, uint32_t colourKey) {
  return file + '\n' + std::to_string(width) + 'x' + std::to_string(height) + '/' + std::to_string(colourKey);
}
}  // namespace

TextureKeep::~TextureKeep() {
  ReleaseUploaded();
  platform::IRenderDevice* device = Device();
  for (platform::TextureHandle t : idle_) {
    if (device) device->ReleaseTexture(t);
  }
}

void TextureKeep::SetBudget(std::size_t bytes) {
  budget_ = bytes;
  Trim(0);
}

bool TextureKeep::Load(const std::string& file, int width, int height, uint32_t colourKey, TextureRecord& out) {
  if (!Device() || width <= 0 || height <= 0) return CreateTextureFromFile(file, width, height, colourKey, out);
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return false;
  const std::string key = KeyOf(file, width, height, colourKey);
  for (auto [it, end] = byKey_.equal_range(key); it != end; ++it) {
    Entry& e = entries_.at(it->second);
    if (e.encoded.size() != bytes.size() || std::memcmp(e.encoded.data(), bytes.data(), bytes.size()) != 0) continue;
    out = TextureRecord{it->second, float(width), float(height)};
    e.inUse = true;
    idle_.erase(e.idleAt);
    claimed_.erase(it->second);
    byKey_.erase(it);
    return true;
  }
  // On a device that keeps no texels a kept texture costs nothing: the headless game keeps every sheet.
  const std::size_t texels = Device()->HoldsTexels() ? std::size_t(width) * height * 4 : 0;
  bool made = false, decoded = false;
  if (TakeUploaded(ImageRequest{file, width, height, colourKey}, bytes, decoded, out)) {
    if (!decoded) return false;  // as the decode here would
    made = out.texture != 0;     // none for a sheet decoded only to be checked: decoded here
  }
  Trim(texels);
  if (!made) made = FillLater(ImageRequest{file, width, height, colourKey}, bytes, out);
  if (!made) {
    platform::Texels rgba;
    int w = width, h = height;
    if (!Decode(ImageRequest{file, width, height, colourKey}, bytes, w, h, rgba)) return false;
    if (!UploadTexture(w, h, rgba, out)) return false;
  }
  Entry& e = entries_[out.texture];
  e.key = key;
  e.encoded = std::move(bytes);
  e.bytes = texels;
  bytes_ += texels;
  return true;
}

bool TextureKeep::ChecksOnly() const { return Device() && Device()->HoldsTexels(); }

bool TextureKeep::Knows(const std::string& key, const std::vector<uint8_t>* bytes) const {
  auto same = [&](const std::vector<uint8_t>& encoded) {
    return !bytes || (encoded.size() == bytes->size() && std::memcmp(encoded.data(), bytes->data(), bytes->size()) == 0);
  };
  auto c = checked_.find(key);
  if (c != checked_.end() && same(c->second)) return true;
  for (const auto& [texture, e] : entries_) {
    if (e.key == key && same(e.encoded)) return true;
  }
  return false;
}

bool TextureKeep::Check(const std::string& file, int width, int height, uint32_t colourKey) {
  if (!Device() || width <= 0 || height <= 0) return false;  // as Load: no texture without a device
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return false;
  const std::string key = KeyOf(file, width, height, colourKey);
  if (Knows(key, &bytes)) return true;
  if (auto u = uploaded_.find(key); u != uploaded_.end() && u->second.encoded == bytes) {
    if (!u->second.decoded) return false;  // a worker's decode of these bytes failed
    checked_[key] = std::move(bytes);
    return true;
  }
  // Bytes the shipped list knows decode (the verdict does not depend on the size or the key).
  if (ImageSums::Shipped().Decodes(bytes)) return true;
  platform::Texels rgba;
  int w = width, h = height;
  if (!Decode(ImageRequest{file, width, height, colourKey, true}, bytes, w, h, rgba)) return false;
  checked_[key] = std::move(bytes);
  return true;
}

void TextureKeep::Expect(const std::vector<ImageRequest>& requests) {
  if (!Device()) return;
  // A device without texels decodes only pictures the shipped list does not know, at their loads.
  if (!Device()->HoldsTexels() && ImageSums::Shipped().Count() > 0) return;
  // The loads to come, played through over the unused textures: each request an unused texture will serve
  // claims it, and claimed textures stay until their loads take them (or the scene is built) whatever the
  // budget, since dropping one would only decode it again for the same scene. A request that misses makes
  // room as Load does, from the textures nobody claimed (the latest released first), and is decoded ahead;
  // the textures it would release go now, before the workers' texels arrive.
  std::set<platform::TextureHandle> gone;  // claimed or released in the play-through
  std::vector<const ImageRequest*> misses;
  std::vector<ImageRequest> toDecode;
  const bool checks = ChecksOnly();
  for (const ImageRequest& r : requests) {
    if (r.checkOnly && checks && r.width > 0 && r.height > 0) {
      // Decoded ahead only when neither a texture, an earlier check nor the shipped list will know it.
      const bool known = Knows(KeyOf(r.file, r.width, r.height, r.colourKey), nullptr) ||
                         ImageSums::Shipped().Count() > 0;
      if (!known) toDecode.push_back(r);
      continue;
    }
    const std::string key = KeyOf(r.file, r.width, r.height, r.colourKey);
    if (uploaded_.count(key)) continue;  // made into a texture already, waiting for its load
    if (r.width > 0 && r.height > 0) {
      bool kept = false;
      for (auto [it, end] = byKey_.equal_range(key); it != end; ++it) {
        if (gone.insert(it->second).second) {
          claimed_.insert(it->second);
          kept = true;
          break;
        }
      }
      if (kept) continue;
      misses.push_back(&r);
    }
    toDecode.push_back(r);
  }
  std::vector<platform::TextureHandle> released;
  auto latest = idle_.rbegin();
  std::size_t bytes = bytes_;
  const bool holds = Device()->HoldsTexels();
  for (const ImageRequest* r : misses) {
    const std::size_t texels = holds ? std::size_t(r->width) * r->height * 4 : 0;
    while (bytes + texels > budget_) {
      while (latest != idle_.rend() && (gone.count(*latest) || claimed_.count(*latest))) ++latest;
      if (latest == idle_.rend()) break;
      bytes -= entries_.at(*latest).bytes;
      released.push_back(*latest);
      gone.insert(*latest++);
    }
    bytes += texels;
  }
  for (platform::TextureHandle t : released) Drop(t);
  if (!toDecode.empty()) ahead_.Start(toDecode);
}

bool TextureKeep::Decode(const ImageRequest& request, const std::vector<uint8_t>& bytes, int& width,
                         int& height, platform::Texels& rgba) {
  if (KnownWithoutTexels(bytes, width, height)) return true;
  // While a worker still decodes this one, the sheets finished after it become textures for their loads.
  while (!ahead_.WaitForOrAnother(request)) {
    if (!UploadOneAhead(&request)) break;
  }
  switch (ahead_.Take(request, bytes, rgba, width, height)) {
    case DecodeAhead::Outcome::Decoded: return true;
    case DecodeAhead::Outcome::Failed: return false;
    case DecodeAhead::Outcome::None: break;
  }
  return DecodeForTexture(bytes, width, height, request.colourKey, rgba);
}

bool TextureKeep::FillLater(const ImageRequest& request, const std::vector<uint8_t>& bytes, TextureRecord& out) {
  platform::IRenderDevice* device = Device();
  if (!device || !device->FillsLater() || !ahead_.Has(request) || !ImageSums::Shipped().Decodes(bytes)) return false;
  int width = request.width, height = request.height;
  if ((width <= 0 || height <= 0) && !ReadImageSize(bytes, width, height)) return false;
  const platform::TextureHandle texture = device->ReserveTexture(width, height);
  if (!texture) return false;  // the load's own upload fails as it would have
  // Has and Attach both run on this thread, and only this thread takes images from the workers.
  ahead_.Attach(request, bytes,
                [device, texture](platform::Texels rgba) { device->FillTexture(texture, std::move(rgba)); });
  out = TextureRecord{texture, float(width), float(height)};
  return true;
}

bool TextureKeep::UploadOneAhead(const ImageRequest* except) {
  ImageRequest request;
  Uploaded up;
  DecodeAhead::Outcome outcome = DecodeAhead::Outcome::None;
  platform::Texels rgba;
  int w = 0, h = 0;
  if (!Device() || !ahead_.TakeFirstDone(request, up.encoded, outcome, rgba, w, h, except)) return false;
  up.decoded = outcome == DecodeAhead::Outcome::Decoded;
  // A texture the device refuses is left to its load, which decodes the file again and fails there.
  // A sheet decoded only to be checked keeps its verdict, no texture.
  if (up.decoded && !request.checkOnly && !UploadTexture(w, h, rgba, up.record)) return true;
  Uploaded& slot = uploaded_[KeyOf(request.file, request.width, request.height, request.colourKey)];
  if (slot.record.texture) Device()->ReleaseTexture(slot.record.texture);
  slot = std::move(up);
  return true;
}

bool TextureKeep::TakeUploaded(const ImageRequest& request, const std::vector<uint8_t>& bytes, bool& decoded,
                               TextureRecord& out) {
  auto u = uploaded_.find(KeyOf(request.file, request.width, request.height, request.colourKey));
  if (u == uploaded_.end()) return false;
  Uploaded up = std::move(u->second);
  uploaded_.erase(u);
  if (up.encoded != bytes) {
    // The file changed since the worker read it: the load decodes what it holds now.
    if (up.record.texture && Device()) Device()->ReleaseTexture(up.record.texture);
    return false;
  }
  decoded = up.decoded;
  out = up.record;
  return true;
}

void TextureKeep::ReleaseUploaded() {
  platform::IRenderDevice* device = Device();
  for (auto& [key, up] : uploaded_) {
    if (device && up.record.texture) device->ReleaseTexture(up.record.texture);
  }
  uploaded_.clear();
}

std::size_t TextureKeep::ForgetAhead() {
  claimed_.clear();
  const std::size_t unused = uploaded_.size();
  ReleaseUploaded();
  return unused + ahead_.Clear();
}

bool TextureKeep::Release(platform::TextureHandle texture) {
  auto it = entries_.find(texture);
  if (it == entries_.end() || !it->second.inUse) return false;
  Entry& e = it->second;
  e.inUse = false;
  e.idleAt = idle_.insert(idle_.end(), texture);
  byKey_.emplace(e.key, texture);
  return true;  // room is made when the next texture is loaded, once the next scene has taken back its own

}

void TextureKeep::Drop(platform::TextureHandle texture) {
  auto it = entries_.find(texture);
  Entry& e = it->second;
  for (auto [k, end] = byKey_.equal_range(e.key); k != end; ++k) {
    if (k->second == texture) {
      byKey_.erase(k);
      break;
    }
  }
  idle_.erase(e.idleAt);
  claimed_.erase(texture);
  bytes_ -= e.bytes;
  entries_.erase(it);
  if (platform::IRenderDevice* device = Device()) device->ReleaseTexture(texture);
}

void TextureKeep::Trim(std::size_t incoming) {
  // The latest released goes first: a scene takes its sheets back in the order it released them, so the
  // earliest released are the first it asks for again (dropping the oldest would make every one miss).
  // Textures the coming loads have claimed stay.
  const std::vector<platform::TextureHandle> latestFirst(idle_.rbegin(), idle_.rend());
  for (platform::TextureHandle t : latestFirst) {
    if (bytes_ + incoming <= budget_) break;
    if (!claimed_.count(t)) Drop(t);
  }
}

}  // namespace gfx
