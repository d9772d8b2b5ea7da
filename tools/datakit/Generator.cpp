// Running the jobs: a small pool of worker threads takes jobs by index; each job's file depends only on the
// job itself, so the output is the same whatever the thread count.
#include "Generator.h"

#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "ContactSheet.h"
#include "Kit.h"
#include "PortraitPainter.h"
#include "SceneryPainter.h"
#include "SheetPainter.h"
#include "SoundKit.h"
#include "StoryFiles.h"
#include "StoryPartsPainter.h"

namespace datakit {

namespace fs = std::filesystem;

namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* p = static_cast<uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
  std::vector<uint8_t> out;
  if (!stbi_write_png_to_func(AppendBytes, &out, canvas.Width(), canvas.Height(), 4, canvas.Pixels().data(),
                              canvas.Width() * 4))
    throw std::runtime_error("PNG encoding failed");
  return out;
}

JobList Generator::AllJobs(const Kit& kit) {
  JobList jobs;
  SheetPainter::AddJobs(kit, jobs);
  PortraitPainter::AddJobs(kit, jobs);
  StoryPartsPainter::AddJobs(kit, jobs);
  SceneryPainter::AddJobs(kit, jobs);
  SoundKit::AddJobs(kit, jobs);
  StoryFiles::AddJobs(kit, jobs);
  std::map<std::string, int> seen;
  for (const Job& j : jobs)
    if (++seen[j.path] > 1) throw std::runtime_error("two jobs write " + j.path);
  return jobs;
}

int Generator::Run(const JobList& all, const RunOptions& options) {
  JobList jobs;
  for (const Job& j : all)
    if (options.only.empty() || j.path.find(options.only) != std::string::npos) jobs.push_back(j);

  // The PNG writer's settings are globals of the library: set them once, before any thread starts. Rows are
  // stored unfiltered: on these flat-coloured pictures that packs smaller than the writer's choice of filter
  // per row (23.5 against 25.8 MB for every picture) and decodes in half the time (0.52 against 1.11 s).
  stbi_write_png_compression_level = 6;
  stbi_write_force_png_filter = 0;

  ContactSheet contact;
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::string error;
  auto worker = [&] {
    for (;;) {
      size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      const Job& job = jobs[i];
      try {
        std::vector<uint8_t> bytes;
        if (job.image) {
          Canvas c = job.image();
          c.Sanitize(job.avoidBlack);
          bytes = EncodePng(c);
          if (!options.contactDir.empty()) contact.Add(job.group, job.path, c, i);
        } else {
          bytes = job.bytes();
        }
        WriteFile(fs::path(options.outDir) / job.path, bytes);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (error.empty()) error = job.path + ": " + e.what();
        next = jobs.size();
      }
    }
  };
  int threads = options.threads > 0 ? options.threads : int(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min<int>(threads, int(std::max<size_t>(jobs.size(), 1)));
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  if (!error.empty()) throw std::runtime_error(error);
  if (!options.contactDir.empty()) contact.Write(options.contactDir);
  return int(jobs.size());
}

}  // namespace datakit
