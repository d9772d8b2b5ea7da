// tembrow_datakit: writes the stand-in DATA tree.
//   tembrow_datakit --out DIR [--data DIR] [--contact DIR] [--threads N] [--only TEXT] [--list]
// --out: the directory that receives DATA/; --data: the kit's sources (default: the repository's data/);
// --contact: also write one contact-sheet PNG per group there; --only: make just the files whose path holds
// TEXT; --list: print the paths the kit makes, one a line, and write nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "Generator.h"
#include "Kit.h"

#ifndef TEMBROW_DATA_SOURCE
#define TEMBROW_DATA_SOURCE "data"
#endif

int main(int argc, char** argv) {
  datakit::RunOptions options;
  std::string dataDir = TEMBROW_DATA_SOURCE;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tembrow_datakit: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out") options.outDir = value();
    else if (a == "--data") dataDir = value();
    else if (a == "--contact") options.contactDir = value();
    else if (a == "--threads") options.threads = std::atoi(value().c_str());
    else if (a == "--only") options.only = value();
    else if (a == "--list") list = true;
    else {
      std::fprintf(stderr, "tembrow_datakit: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (!list && options.outDir.empty()) {
    std::fprintf(stderr, "usage: tembrow_datakit --out DIR [--data DIR] [--contact DIR] [--threads N] [--only TEXT]\n");
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    datakit::Kit kit(dataDir);
    datakit::JobList jobs = datakit::Generator::AllJobs(kit);
    if (list) {
      for (const datakit::Job& j : jobs) std::printf("%s\n", j.path.c_str());
      return 0;
    }
    int written = datakit::Generator::Run(jobs, options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("tembrow_datakit: %d files in %.1f s\n", written, seconds);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tembrow_datakit: %s\n", e.what());
    return 1;
  }
  return 0;
}
