// Models parsed ahead on worker threads: a load takes the worker's model only for the bytes it reads
// itself, gets the same model (or the same error) as its own parse, and parses itself otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "gfx/TextureLoader.h"
#include "gfx/XModelAhead.h"
#include "gfx/XModelLoader.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

// The frame's matrix carries a translation of 2, 3, 4, so the comparison of frame transforms has
// more than an identity to check.
const char* kTriangle = R"(xof 0303txt 0032
Frame Root {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 2.0,3.0,4.0,1.0;; }
 Mesh Tri {
  3;
  0.0;0.0;0.0;,
  1.0;0.0;0.0;,
  0.0;0.0;1.0;;
  1;
  3;0,1,2;;
 }
}
)";

// Uses EXPECT because a fatal gtest assertion needs a void function; after a failed read the
// caller still gets whatever b holds.
std::vector<uint8_t> Bytes(const fs::path& p) {
  std::vector<uint8_t> b;
  EXPECT_TRUE(gfx::ReadFileBytes(p.string(), b));
  return b;
}

// Waits (up to ten seconds) until the workers have parsed the files.
bool Parsed(const gfx::XModelAhead& ahead, std::initializer_list<fs::path> files) {
  // One deadline is shared by all the files, so a long list does not multiply the wait.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (const fs::path& f : files) {
    while (!ahead.Ready(f.string()) && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    // Asked again because the loop also ends on timeout. Ready is true for a file that failed to
    // parse or could not be read, too.
    if (!ahead.Ready(f.string())) return false;
  }
  return true;
}

class XModelAheadTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing_support::ScratchDir("xmodel_ahead"); }
  // A test's local XModelAhead is already destroyed here, so its workers are done with the folder
  // before it is removed.
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(XModelAheadTest, ATakenModelIsTheModelParsedHere) {
  const fs::path good = dir_ / "tri.x", bad = dir_ / "bad.x";
  testing_support::WriteFile(good, kTriangle);
  // The mesh announces three vertices and the text ends after the first, which makes the parse
  // fail.
  testing_support::WriteFile(bad, "xof 0303txt 0032\nFrame F {\n Mesh M {\n  3;\n  0.0;0.0;0.0;,\n");
  gfx::XModelAhead ahead(2);
  ahead.Start({good.string(), bad.string(), good.string()});
  EXPECT_EQ(ahead.Waiting(), 2u);  // each file once
  ASSERT_TRUE(Parsed(ahead, {good, bad}));

  gfx::XModel here, there;
  std::string hereError, thereError;
  ASSERT_TRUE(gfx::LoadXModelFromMemory(Bytes(good), here, hereError));
  bool ok = false;
  // Two results come back: the return value says whether the worker's outcome was handed over for
  // these bytes, and ok says whether that outcome is a model or an error.
  ASSERT_TRUE(ahead.Take(good.string(), Bytes(good), ok, there, thereError));
  ASSERT_TRUE(ok);
  ASSERT_EQ(there.frames.size(), here.frames.size());
  for (size_t i = 0; i < here.frames.size(); ++i) {
    EXPECT_EQ(there.frames[i].name, here.frames[i].name);
    EXPECT_EQ(std::memcmp(there.frames[i].local.m, here.frames[i].local.m, sizeof here.frames[i].local.m), 0);
  }
  ASSERT_EQ(there.containers.size(), 1u);
  EXPECT_EQ(there.containers[0].mesh.indices, here.containers[0].mesh.indices);
  // The sizes must match before the memcmp below, which reads as many bytes from both arrays.
  // Comparing bytes demands identical floats, not merely close ones.
  ASSERT_EQ(there.containers[0].mesh.vertices.size(), here.containers[0].mesh.vertices.size());
  EXPECT_EQ(std::memcmp(there.containers[0].mesh.vertices.data(), here.containers[0].mesh.vertices.data(),
                        here.containers[0].mesh.vertices.size() * sizeof here.containers[0].mesh.vertices[0]),
            0);

  // A malformed file: the worker's failure with the error a parse here gives.
  gfx::XModel none;
  ASSERT_FALSE(gfx::LoadXModelFromMemory(Bytes(bad), none, hereError));
  // ok still holds true from the first Take, so the false checked below has to be written by this
  // call.
  ASSERT_TRUE(ahead.Take(bad.string(), Bytes(bad), ok, none, thereError));
  EXPECT_FALSE(ok);
  EXPECT_EQ(thereError, hereError);
  EXPECT_EQ(ahead.Waiting(), 0u);
  EXPECT_FALSE(ahead.Take(good.string(), Bytes(good), ok, there, thereError));  // taken once
}

TEST_F(XModelAheadTest, OtherBytesOrAFileTheWorkerCouldNotReadAreLeftToTheLoad) {
  const fs::path good = dir_ / "tri.x", missing = dir_ / "missing.x";
  testing_support::WriteFile(good, kTriangle);
  gfx::XModelAhead ahead(1);
  ahead.Start({good.string(), missing.string()});
  ASSERT_TRUE(Parsed(ahead, {good, missing}));
  std::vector<uint8_t> changed = Bytes(good);
  // An extra line break after the last brace adds nothing to the model, yet Take must refuse: the
  // comparison is on the bytes, not on the path or the meaning.
  changed.push_back('\n');
  gfx::XModel model;
  std::string error;
  bool ok = false;
  EXPECT_FALSE(ahead.Take(good.string(), changed, ok, model, error));
  // The worker finished this path without any bytes, so even a valid model's bytes find nothing to
  // match.
  EXPECT_FALSE(ahead.Take(missing.string(), Bytes(good), ok, model, error));
  EXPECT_TRUE(model.frames.empty());
  ahead.Start({good.string()});
  // Clear comes without waiting for the worker, so it must drop the file whether its parse is
  // finished or not.
  ahead.Clear();
  EXPECT_EQ(ahead.Waiting(), 0u);
  EXPECT_FALSE(ahead.Take(good.string(), Bytes(good), ok, model, error));
}

TEST_F(XModelAheadTest, LoadXModelFailsAsBeforeWhenTheFileChangedAfterTheWorkerReadIt) {
  const fs::path file = dir_ / "tri.x";
  testing_support::WriteFile(file, kTriangle);
  gfx::XModelAhead::Instance().Start({file.string()});
  ASSERT_TRUE(Parsed(gfx::XModelAhead::Instance(), {file}));
  // The worker now holds a good model of the old content. If LoadXModel took it by path alone, the
  // load below would succeed instead of failing on the new text.
  testing_support::WriteFile(file, "not a model");
  gfx::XModel model;
  std::string error;
  EXPECT_FALSE(gfx::LoadXModel(file.string(), model, error));
  EXPECT_FALSE(error.empty());
  // The refused entry is dropped as well, which leaves the shared instance empty for whatever uses
  // it next.
  EXPECT_EQ(gfx::XModelAhead::Instance().Waiting(), 0u);
  fs::remove(file);
  // With the file gone the load fails at reading, so the error names the path rather than a parse
  // problem.
  EXPECT_FALSE(gfx::LoadXModel(file.string(), model, error));
  EXPECT_EQ(error, "cannot read " + file.string());
}

}  // namespace
