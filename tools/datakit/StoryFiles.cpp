// Converting the story scripts.
#include "StoryFiles.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace datakit {

namespace fs = std::filesystem;

// Turns each story text file into a Shift-JIS script. AddJobs only lists the files; each is read
// and passed to ToShiftJis when its job runs, so text errors surface then, with file and line.
std::string StoryFiles::ToShiftJis(const std::string& utf8In, const std::string& where) {
  std::string utf8 = utf8In;
  if (utf8.rfind("\xEF\xBB\xBF", 0) == 0) utf8.erase(0, 3);  // a byte-order mark is not part of the script
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == iconv_t(-1)) throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
  // A UTF-8 character takes at least one byte and a CP932 character at most two, so doubling the
  // input size always leaves room.
  std::string out(utf8.size() * 2 + 16, '\0');
  char* in = utf8.data();
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  // Saved first because iconv_close may change errno.
  int err = errno;
  iconv_close(cd);
  if (r == size_t(-1)) {
    size_t done = utf8.size() - inLeft;
    int line = 1 + int(std::count(utf8.begin(), utf8.begin() + long(done), '\n'));
    throw std::runtime_error(where + ":" + std::to_string(line) + ": " +
                             (err == EILSEQ ? "a character that Shift-JIS cannot hold" : "text that is not UTF-8"));
  }
  out.resize(out.size() - outLeft);
  return out;
}

void StoryFiles::AddJobs(const Kit& kit, JobList& jobs) {
  fs::path dir = fs::path(kit.DataDir()) / "story";
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the job order stable.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    // Captured by value, since the file list is gone when the job runs.
    std::string source = p.string();
    jobs.push_back(Job{"DATA/Story/" + p.stem().string() + ".sna", "story-scripts", {}, [source] {
                         std::ifstream in(source, std::ios::binary);
                         std::stringstream text;
                         text << in.rdbuf();
                         std::string sjis = ToShiftJis(text.str(), source);
                         return std::vector<uint8_t>(sjis.begin(), sjis.end());
                       }});
  }
}

}  // namespace datakit
