/*
 * Checks how integer settings travel between member variables and an INI file on disk. A small
 * CIniManager subclass lists its entries once in Serialize, and the mode passed in decides whether
 * they are read or written, so Load and Save share that list. The tests work with relative paths
 * in a scratch directory: they write a file, load it, change a value, save, and compare the bytes
 * or the values. Writes also show up in trace_, which tells a save that was reported from one that
 * never reached the disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "SaveTestSupport.h"
#include "app/Services.h"
#include "save/FileStore.h"
#include "save/IniDocument.h"
#include "save/IniManager.h"

using save_test::ReadFile;
using save_test::WriteFile;
using namespace std::string_literals;

namespace {

// A file with a handful of integer keys, like the settings file.
class ThreeValues : public CIniManager {
 public:
  // The defaults differ from one another, so a value left untouched by Load can be told from one
  // that was read.
  int32_t a = 7, b = 8, c = 9;
  // The order of the calls is the order in which new sections are written. An empty entry name is
  // stored as a line that starts with "=".
  void Serialize(const std::string& fileName, int mode) override {
    AccessInt(mode, fileName, "aa", "", &a);
    AccessInt(mode, fileName, "ab", "", &b);
    AccessInt(mode, fileName, "Sec", "named", &c);
  }
};

class IniTest : public save_test::InScratchDir {};

}  // namespace

TEST_F(IniTest, WritesSectionsWithUnnamedEntriesInKeyOrderWithCrLf) {
  ThreeValues v;
  v.a = -1;
  EXPECT_TRUE(v.Save("f.ini"));
  EXPECT_EQ(ReadFile("f.ini"), "[aa]\r\n=-1\r\n[ab]\r\n=8\r\n[Sec]\r\nnamed=9\r\n");
}

TEST_F(IniTest, ReadsNamesWithoutRegardToCaseAndSurroundingBlanks) {
  WriteFile("f.ini", "[AA]\n= -1 \n[ab]\r\n=12\r\n[sec]\nNAMED = 5\n");
  ThreeValues v;
  EXPECT_TRUE(v.Load("f.ini"));
  EXPECT_EQ(v.a, -1);
  EXPECT_EQ(v.b, 12);
  EXPECT_EQ(v.c, 5);
}

// The three mark bytes stand directly before "[aa]"; taken as part of the line they would hide the
// header and leave a at 7.
TEST_F(IniTest, ByteOrderMarkOfAnEditorIsSkipped) {
  WriteFile("f.ini", "\xEF\xBB\xBF[aa]\r\n=4\r\n");
  ThreeValues v;
  v.Load("f.ini");
  EXPECT_EQ(v.a, 4);
}

// A missing file makes Load return false but still becomes the current file; a file that lacks
// some entries counts as loaded.
TEST_F(IniTest, MissingFileOrEntryKeepsTheDefault) {
  ThreeValues v;
  EXPECT_FALSE(v.Load("missing.ini"));
  EXPECT_EQ(v.CurrentFileName(), "missing.ini");
  EXPECT_EQ(v.a, 7);
  WriteFile("f.ini", "[ab]\n=1\n");
  EXPECT_TRUE(v.Load("f.ini"));
  EXPECT_EQ(v.a, 7);
  EXPECT_EQ(v.b, 1);
  EXPECT_EQ(v.c, 9);
}

// Out-of-range text is rejected, neither clamped nor wrapped: 2147483648 is one above the maximum
// and leaves a at 7.
TEST_F(IniTest, IntegerTextThatIsNotAWholeThirtyTwoBitNumberKeepsTheDefault) {
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {
      {"-1", -1},
      {"+5", 5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 7},
      {"-2147483649", 7},
      {"99999999999999999999", 7},
      {"12abc", 7},
      {"abc", 7},
      {"", 7},
      {"-", 7},
      {"1 2", 7},
      {"0x10", 7},
      {"3.5", 7},
  };
  for (const Case& c : cases) {
    WriteFile("f.ini", std::string("[aa]\r\n=") + c.text + "\r\n");
    ThreeValues v;
    v.Load("f.ini");
    EXPECT_EQ(v.a, c.expected) << "'" << c.text << "'";
  }
}

// Save edits the existing text: [AB] keeps its spelling while its value becomes 40, and [Sec],
// found nowhere, is appended. Line ends all become CR LF.
TEST_F(IniTest, SaveKeepsUnknownSectionsAndLinesAndAppendsNewSections) {
  WriteFile("f.ini", "; written by hand\n[other]\nkey=value\n\n[AB]\n=1\nextra line\n\n[aa]\n=2\n");
  ThreeValues v;
  v.Load("f.ini");
  v.b = 40;
  v.Save("f.ini");
  EXPECT_EQ(ReadFile("f.ini"),
            "; written by hand\r\n[other]\r\nkey=value\r\n\r\n[AB]\r\n=40\r\nextra line\r\n\r\n[aa]\r\n=2\r\n"
            "[Sec]\r\nnamed=9\r\n");
}

TEST_F(IniTest, FirstSectionAndFirstEntryOfANameWin) {
  WriteFile("f.ini", "[aa]\n=1\n=2\n[aa]\n=3\n");
  ThreeValues v;
  v.Load("f.ini");
  EXPECT_EQ(v.a, 1);
  v.a = 5;
  v.Save("f.ini");
  // The 22 characters end just after the second section's "=3", before the sections that Save
  // appends for b and c.
  EXPECT_EQ(ReadFile("f.ini").substr(0, 22), "[aa]\r\n=5\r\n=2\r\n[aa]\r\n=3");
}

TEST_F(IniTest, NewEntryGoesBeforeTheBlankLinesThatEndItsSection) {
  IniDocument doc;
  doc.Parse("[s]\nx=1\n\n[t]\ny=2\n");
  doc.Set("S", "z", "3");
  EXPECT_EQ(doc.Text(), "[s]\r\nx=1\r\nz=3\r\n\r\n[t]\r\ny=2\r\n");
  // Find returns a pointer that is null for an absent entry, so it is checked before being
  // dereferenced.
  ASSERT_NE(doc.Find("s", "Z"), nullptr);
  EXPECT_EQ(*doc.Find("s", "Z"), "3");
  EXPECT_EQ(*doc.Find("T", "y"), "2");
}

TEST_F(IniTest, MissingDirectoryIsCreatedAndTheWriteIsTraced) {
  ThreeValues v;
  v.Save("DATA/SAVE/f.ini");
  EXPECT_TRUE(std::filesystem::is_regular_file("DATA/SAVE/f.ini"));
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"write DATA/SAVE/f.ini"});
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator("DATA/SAVE")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// A regular file named blocker prevents the directory from being created; Save still returns true,
// but no write is traced.
TEST_F(IniTest, UnwritablePlaceIsNotAnErrorAndWritesNothing) {
  WriteFile("blocker", "a file where a directory should be");
  ThreeValues v;
  EXPECT_TRUE(v.Save("blocker/f.ini"));
  EXPECT_TRUE(trace_.lines.empty());
}

TEST_F(IniTest, EmptyNamesUseTheDefaultAndTheCurrentFile) {
  ThreeValues v;
  EXPECT_EQ(v.DefaultFileName(), "./Setup.ini");
  WriteFile("Setup.ini", "[aa]\n=3\n");
  EXPECT_TRUE(v.Load(""));
  EXPECT_EQ(v.a, 3);
  EXPECT_EQ(v.CurrentFileName(), "./Setup.ini");
  // Loading a file that does not exist still makes it current, so the Save with an empty name
  // below creates other.ini.
  v.Load("other.ini");
  v.a = 11;
  v.Save("");
  EXPECT_EQ(ReadFile("other.ini").substr(0, 11), "[aa]\r\n=11\r\n");
}

TEST_F(IniTest, AccessOutsideLoadAndSaveGoesToTheFile) {
  ThreeValues v;
  int32_t x = 42;
  v.AccessInt(CIniManager::kWrite, "f.ini", "zz", "", &x);
  int32_t y = 0;
  v.AccessInt(CIniManager::kRead, "f.ini", "ZZ", "", &y);
  EXPECT_EQ(y, 42);
  EXPECT_EQ(ReadFile("f.ini"), "[zz]\r\n=42\r\n");
}

TEST_F(IniTest, GarbageAndHugeLinesLoadWithoutHarm) {
  std::string garbage;
  for (int i = 0; i < 200000; ++i) garbage += static_cast<char>((i * 7919 + i / 13) & 0xFF);
  std::string huge(900 * 1024, 'x');  // files above 1 MB are refused as a whole
  const std::string texts[] = {
      garbage,
      "[aa]\n=" + huge + "\n[ab]\n=4\n",
      "[" + huge + "\n[ab]\n=5\n",
      "[a\0a]\n=1\n[ab]\n=6\n"s,
      "[aa\n=1\n]\n[\n=\n==\n[]]\n[ab]\n=7",
  };
  // Index 0 is the generated bytes, where b is not compared with this table but only with its
  // value after a save and reload.
  const int32_t expectedB[] = {8, 4, 5, 6, 7};
  for (int i = 0; i < 5; ++i) {
    WriteFile("f.ini", texts[i]);
    ThreeValues v;
    v.Load("f.ini");
    EXPECT_EQ(v.a, 7) << i;
    if (i > 0) {
      EXPECT_EQ(v.b, expectedB[i]) << i;
    }
    v.Save("f.ini");  // and the file it writes back reads the same
    ThreeValues w;
    w.Load("f.ini");
    EXPECT_EQ(w.b, v.b) << i;
  }
}

// Equal inode numbers show that the second save did not replace the file, although it is traced
// like the first; changing b then brings a new inode.
TEST_F(IniTest, SavingUnchangedValuesLeavesTheFileInPlaceButIsTraced) {
  ThreeValues v;
  v.Save("f.ini");
  struct stat before {};
  ASSERT_EQ(stat("f.ini", &before), 0);
  v.Save("f.ini");
  struct stat after {};
  ASSERT_EQ(stat("f.ini", &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // a rewrite would have renamed a new file over it
  EXPECT_EQ(trace_.lines, (std::vector<std::string>{"write f.ini", "write f.ini"}));
  v.b = 1;
  v.Save("f.ini");
  ASSERT_EQ(stat("f.ini", &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
}
