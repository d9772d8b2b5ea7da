#include "save/IniManager.h"

#include <cstdio>

#include "app/Services.h"
#include "save/FileStore.h"
#include "save/IniDocument.h"

namespace {

// A settings or save file as the game reads it: one above the size limit is treated as missing, with a message
// naming it and the name it will be set aside under when the game next writes that file.
bool ReadGameFile(const std::string& name, std::string& text) {
  switch (filestore::ReadFileUpTo(name, filestore::kMaxGameFileBytes, text)) {
    case filestore::ReadResult::kRead:
      return true;
    case filestore::ReadResult::kTooLarge:
      services::Message("ファイルが大きすぎるため読み込みません（1MBまで）。次にこのファイルを書き込むとき、元のファイルは " +
                            filestore::RefusedName(name) + " として残します",
                        name);
      return false;
    case filestore::ReadResult::kMissing:
      break;
  }
  return false;
}

// The old text of a file about to be written; a file above the size limit is first renamed out of the way.
bool ReadBeforeWriting(const std::string& name, std::string& text) {
  const filestore::ReadResult r = filestore::ReadFileUpTo(name, filestore::kMaxGameFileBytes, text);
  if (r == filestore::ReadResult::kTooLarge) filestore::SetAsideRefused(name);
  return r == filestore::ReadResult::kRead;
}

}  // namespace

bool ParseInt32(const std::string& text, int32_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32_t>(v);
  return true;
}

CIniManager::CIniManager() : defaultFileName("./Setup.ini") {}

CIniManager::~CIniManager() = default;

bool CIniManager::Load(const std::string& fileName) {
  const std::string name = fileName.empty() ? defaultFileName : fileName;
  currentFileName = name;
  std::string text;
  if (!ReadGameFile(name, text)) return false;
  open_ = std::make_unique<IniDocument>();
  open_->Parse(text);
  openName_ = name;
  Serialize(name, kRead);
  open_.reset();
  return true;
}

bool CIniManager::Save(const std::string& fileName) {
  const std::string name = fileName.empty() ? currentFileName : fileName;
  std::string old;
  open_ = std::make_unique<IniDocument>();
  const bool existed = ReadBeforeWriting(name, old);
  if (existed) open_->Parse(old);
  openName_ = name;
  Serialize(name, kWrite);
  const std::string text = open_->Text();
  open_.reset();
  // A file that already holds exactly this text is left alone (the settings are saved at every scene start).
  if ((existed && text == old) || filestore::WriteFileAtomically(name, text))
    services::Trace("write " + name);
  return true;
}

void CIniManager::LoadText(const std::string& text) {
  open_ = std::make_unique<IniDocument>();
  open_->Parse(text);
  openName_ = currentFileName;
  Serialize(currentFileName, kRead);
  open_.reset();
}

std::string CIniManager::SaveText() {
  open_ = std::make_unique<IniDocument>();
  openName_ = currentFileName;
  Serialize(currentFileName, kWrite);
  std::string text = open_->Text();
  open_.reset();
  return text;
}

bool CIniManager::AccessText(int mode, const std::string& fileName, const std::string& section,
                             const std::string& entry, std::string* text) {
  if (open_ && fileName == openName_) {
    if (mode == kRead) {
      const std::string* v = open_->Find(section, entry);
      if (!v) return false;
      *text = *v;
      return true;
    }
    open_->Set(section, entry, *text);
    return true;
  }
  // A single access outside Load and Save goes to the file itself.
  IniDocument doc;
  std::string content;
  const bool exists = mode == kRead ? ReadGameFile(fileName, content) : ReadBeforeWriting(fileName, content);
  if (exists) doc.Parse(content);
  if (mode == kRead) {
    const std::string* v = exists ? doc.Find(section, entry) : nullptr;
    if (!v) return false;
    *text = *v;
    return true;
  }
  doc.Set(section, entry, *text);
  if (filestore::WriteFileAtomically(fileName, doc.Text())) services::Trace("write " + fileName);
  return true;
}

void CIniManager::AccessInt(int mode, const std::string& fileName, const std::string& section,
                            const std::string& entry, int32_t* value) {
  if (mode == kRead) {
    std::string text;
    int32_t parsed;
    if (AccessText(kRead, fileName, section, entry, &text) && ParseInt32(text, parsed)) *value = parsed;
    return;
  }
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", *value);
  std::string text = buffer;
  AccessText(kWrite, fileName, section, entry, &text);
}
