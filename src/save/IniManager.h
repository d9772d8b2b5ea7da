// Base of the settings and save files: owns a file name and turns a request to read or write one named value
// into an access to the file. A subclass lists its keys once, in Serialize, which serves both directions, so
// reading and writing always follow the same order.
//
// A Load or Save reads the file once into memory, runs Serialize against that copy and (for Save) writes it
// back in one piece through a temporary file, so a file is never left half-written; sections and lines the
// subclass does not know are kept; a file that already holds exactly the new text is not rewritten. Every
// file saved is traced as "write PATH".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class IniDocument;

class CIniManager {
 public:
  static constexpr int kWrite = 0;
  static constexpr int kRead = 1;

  CIniManager();
  virtual ~CIniManager();
  CIniManager(const CIniManager&) = delete;
  CIniManager& operator=(const CIniManager&) = delete;

  // The subclass's key list: mode kRead reads every value from the file, kWrite writes every value.
  virtual void Serialize(const std::string& fileName, int mode) = 0;

  // Empty name: defaultFileName. Reads the file when it exists; returns whether it exists. A missing file
  // leaves every value at the default the subclass set. A file above 1 MB is not read: it counts as missing,
  // with a message naming it and the name it will be set aside under (NAME.refused, or NAME.refused.2 ... when
  // that is taken), and is renamed so when the game next writes NAME.
  bool Load(const std::string& fileName);
  // Empty name: currentFileName. Writes every value; returns true (write failures are not reported).
  bool Save(const std::string& fileName);

  // The same as Load and Save with the file's text in memory (for the state dump, tests and the fuzzer).
  void LoadText(const std::string& text);
  std::string SaveText();  // the text Save would write to a file that does not exist yet

  // Mode kRead: a whole decimal integer within 32 bits is stored in *value; a missing entry, or text that is
  // not such a number, leaves *value as it is (it is passed as the default). Mode kWrite writes "%d".
  void AccessInt(int mode, const std::string& fileName, const std::string& section, const std::string& entry,
                 int32_t* value);

  const std::string& DefaultFileName() const { return defaultFileName; }
  const std::string& CurrentFileName() const { return currentFileName; }

 protected:
  // The raw text of one entry. Read: false when the entry is missing. Write: always true.
  bool AccessText(int mode, const std::string& fileName, const std::string& section, const std::string& entry,
                  std::string* text);

  std::string defaultFileName;
  std::string currentFileName;

 private:
  // The file's text while a Load or Save runs; an access outside one reads or writes the file directly.
  std::unique_ptr<IniDocument> open_;
  std::string openName_;
};

// Parses a whole decimal integer (optional sign, digits, nothing else) that fits in 32 bits.
bool ParseInt32(const std::string& text, int32_t& out);
