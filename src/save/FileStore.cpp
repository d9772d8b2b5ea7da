/*
 * Reads and replaces whole files through POSIX calls, after Resolve has turned the game's path
 * into the real one. A write fills a temporary file beside the target and renames it into place;
 * RemoveStaleTemporaries recognises leftovers by the same name pattern. The save directory is
 * shared by the whole process, so it must be set before the first access meant to use it.
 */
#include "save/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace filestore {
namespace fs = std::filesystem;

namespace {
constexpr const char kSavePrefix[] = "DATA/SAVE/";
std::string& SaveDir() {
  static std::string dir;
  return dir;
}
}  // namespace

void SetSaveDirectory(const std::string& dir) { SaveDir() = dir; }
const std::string& SaveDirectory() { return SaveDir(); }

std::string Resolve(const std::string& path) {
  const std::string& dir = SaveDir();
  // The - 1 leaves out the terminating zero, so 10 characters are compared. With the directory /x,
  // DATA/SAVE/a.sav becomes /x/a.sav, while DATA/SAVE without the final slash is returned
  // unchanged.
  if (dir.empty() || path.compare(0, sizeof kSavePrefix - 1, kSavePrefix) != 0) return path;
  return (fs::path(dir) / path.substr(sizeof kSavePrefix - 1)).string();
}

bool ReadFile(const std::string& name, std::string& out) {
  out.clear();
  const std::string path = Resolve(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A directory can be opened for reading too, so the type is checked, on the descriptor, which is
  // the very file read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

ReadResult ReadFileUpTo(const std::string& name, std::size_t maxBytes, std::string& out) {
  out.clear();
  const std::string path = Resolve(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ReadResult::kMissing;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadResult::kMissing;
  }
  ReadResult result = ReadResult::kRead;
  // A file of exactly maxBytes is accepted; one already larger is refused before a byte is read.
  if (static_cast<uint64_t>(st.st_size) > maxBytes) result = ReadResult::kTooLarge;
  char buffer[65536];
  while (result == ReadResult::kRead) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    if (out.size() > maxBytes) result = ReadResult::kTooLarge;  // it grew while being read
  }
  ::close(fd);
  if (result != ReadResult::kRead) out.clear();
  return result;
}

std::string RefusedName(const std::string& name) {
  std::error_code ec;
  std::string target = name + ".refused";
  // With .refused and .refused.2 taken this gives .refused.3. The search ends at .refused.999 even
  // if that exists, so a caller has to check the result again.
  for (int n = 2; fs::exists(Resolve(target), ec) && n < 1000; ++n)
    target = name + ".refused." + std::to_string(n);
  return target;
}

bool SetAsideRefused(const std::string& name) {
  std::error_code ec;
  const std::string target = Resolve(RefusedName(name));
  // rename would replace an existing target, so the check keeps a file set aside earlier.
  return !fs::exists(target, ec) && std::rename(Resolve(name).c_str(), target.c_str()) == 0;
}

void RemoveStaleTemporaries(const std::string& name) {
  std::error_code ec;
  // The added slash lets a plain DATA/SAVE match the prefix in Resolve.
  const std::string dir = Resolve(name + "/");
  const auto now = fs::file_time_type::clock::now();
  // A directory that cannot be opened sets ec and the loop does not run. A successful increment
  // clears ec, so trouble with one entry does not end the sweep.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Six characters is the shortest match: the dot, a name of one character and .tmp.
    if (name.size() < 6 || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
    if (!it->is_regular_file(ec)) continue;
    const auto written = fs::last_write_time(it->path(), ec);
    if (!ec && now - written > std::chrono::minutes(1)) fs::remove(it->path(), ec);
  }
}

namespace {

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the text, so the next round goes on from the first unwritten
    // byte.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& name, const std::string& text) {
  const std::string path = Resolve(name);
  const fs::path target(path);
  const fs::path dir = target.parent_path();
  std::error_code ec;
  if (!dir.empty() && !fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return false;
  }
  // The temporary name is fixed per file: a leftover of an interrupted write is simply overwritten.
  const std::string temp = (dir / ("." + target.filename().string() + ".tmp")).string();
  // The rename puts a new file in the old one's place, so the old permission bits are passed on to
  // open; 0644 is for a first write.
  mode_t mode = 0644;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The text must reach the disk before the rename, or a power loss could leave the new name on
  // incomplete contents.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The directory is not synced: after a power loss the rename may be lost, which leaves the old file whole.
  return true;
}

}  // namespace filestore
