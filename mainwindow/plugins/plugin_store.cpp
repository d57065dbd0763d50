#include "mainwindow/plugins/plugin_store.h"

#include "platform/base/cp1252.h"
#include "platform/base/runtime_error.h"
#include "platform/base/windows_path.h"
#include "platform/files/existing_paths.h"
#include "platform/files/file_content.h"
#include "platform/files/kernel32_files.h"
#include "platform/profile/ini_text.h"
#include "support/clsBlowfish.h"

namespace {

std::function<void(const char*)>& StepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

void Step(const char* name) {
  if (StepHook()) StepHook()(name);
}

// Removes a file whatever its attributes; true when it is gone.
bool ForceDelete(const std::string& path) {
  if (!platform::files::IsExistingFile(path)) return true;
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
  return !platform::files::IsExistingFile(path);
}

// A store whose replacement stopped half way: the old store set aside and
// the new one not yet in its place. The old one goes back; an aside copy
// beside a complete store is stale.
void PutBackSetAsideStore(const std::string& store) {
  const std::string aside = SetAsideName(store);
  if (!platform::files::IsExistingFile(aside)) return;
  if (platform::files::IsExistingFile(store))
    ForceDelete(aside);
  else
    MoveFileA(aside.c_str(), store.c_str());
}

}  // namespace

FileBytes EncipherStoreBytes(FileBytes plain) {
  g_Blowfish().EncryptByte(plain, PluginStore::kKey);
  return plain;
}

bool DecipherStoreBytes(FileBytes& bytes) {
  if (bytes.size() < 16 || bytes.size() % 8 != 0) return false;
  try {
    g_Blowfish().DecryptByte(bytes, PluginStore::kKey);
  } catch (const platform::RuntimeError&) {
    return false;
  }
  return true;
}

void PluginStore::SetStepHook(std::function<void(const char* step)> hook) { StepHook() = std::move(hook); }

void PluginStore::SetPaths(std::string storePath, std::string clearCopyPath) {
  storePath_ = std::move(storePath);
  clearCopyPath_ = std::move(clearCopyPath);
}

void PluginStore::SetBusy(bool busy) {
  busy_ = busy;
  if (busyListener_) busyListener_(busy);
}

bool PluginStore::SetValue(const std::string& section, const std::string& key, const std::string& value) {
  if (!open_ || !open_->forWriting_ || !open_->readable()) return false;
  std::string id = platform::profile::IniKeyId(section, key);
  auto at = open_->editAt_.find(id);
  if (at != open_->editAt_.end()) {
    open_->edits_[at->second].value = value;
  } else {
    open_->editAt_.emplace(std::move(id), open_->edits_.size());
    open_->edits_.push_back({section, key, value});
  }
  return true;
}

std::optional<std::string> PluginStore::HeldValue(const std::string& section, const std::string& key) const {
  if (!open_ || open_->edits_.empty()) return std::nullopt;
  auto at = open_->editAt_.find(platform::profile::IniKeyId(section, key));
  if (at == open_->editAt_.end()) return std::nullopt;
  return open_->edits_[at->second].value;
}

void PluginStore::RecoverAtStartUp() {
  if (busy_ || storePath_.empty()) return;
  RemoveClearCopy();
  ForceDelete(newStorePath());
  PutBackSetAsideStore(storePath_);
  ForceDelete(lockPath());
}

bool PluginStore::RemoveClearCopy() {
  const std::string& copy = clearCopyPath_;
  if (copy.empty() || !platform::files::IsExistingFile(copy)) return true;
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Zeros over every byte where it lies, then the shredder's passes: the
  // clear text's blocks are overwritten before they are let go.
  ZeroFileInPlace(copy);
  if (shredder_ && platform::files::IsExistingFile(copy)) shredder_(copy);
  return ForceDelete(copy);
}

std::unique_ptr<PluginStore::Cycle> PluginStore::Open(bool forWriting) {
  std::unique_ptr<Cycle> cycle(new Cycle(*this, forWriting));
  cycle->Begin();
  return cycle;
}

PluginStore::Cycle::Cycle(PluginStore& store, bool forWriting) : store_(store), forWriting_(forWriting) {}

bool PluginStore::Cycle::TakeLock() {
  const std::string folder = platform::windows_path::Parent(store_.storePath_);
  if (forWriting_ && !folder.empty() && !platform::files::IsExistingFolder(folder))
    CreateDirectoryA(folder.c_str(), nullptr);
  // No folder: no store to guard, and nothing will be written.
  if (!platform::files::IsExistingFolder(folder)) return !forWriting_;
  HANDLE lock =
      CreateFileA(store_.lockPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) return false;
  CloseHandle(lock);
  locked_ = true;
  return true;
}

void PluginStore::Cycle::Begin() {
  if (store_.busy_) return;  // refused; the open cycle's files are left alone
  owns_ = true;
  store_.open_ = this;
  store_.SetBusy(true);
  if (!TakeLock()) return;  // another process works on the store
  Step("locked");
  ownsCopy_ = true;
  ForceDelete(store_.newStorePath());
  PutBackSetAsideStore(store_.storePath_);
  if (!store_.RemoveClearCopy()) {
    state_ = State::Failed;
    failure_ = "an old working copy " + store_.clearCopyPath_ + " cannot be removed";
    return;
  }
  Step("swept");

  const std::string& storePath = store_.storePath_;
  storeExisted_ = platform::files::IsExistingFile(storePath);
  if (!storeExisted_) return Ready();  // no store yet: no plug-ins
  FileBytes bytes;
  if (!ReadWholeFile(storePath, bytes) || !DecipherStoreBytes(bytes)) {
    state_ = State::Unreadable;
    if (!store_.toldUnreadable_ && store_.unreadableNotice_) {
      store_.toldUnreadable_ = true;
      store_.unreadableNotice_();
    }
    return;
  }
  plain_ = std::move(bytes);
  if (DWORD error = WriteWholeFileInPlace(store_.clearCopyPath_, std::string(plain_.begin(), plain_.end()))) {
    Fail("the working copy", store_.clearCopyPath_, error);
    state_ = State::Failed;
    return;
  }
  Step("copied");
  Ready();
}

void PluginStore::Cycle::Fail(const std::string& what, const std::string& path, DWORD error) {
  failure_ = what + " " + path + " cannot be written (" +
             platform::StandardErrorText(platform::RuntimeErrorForWin32(error)) + ")";
}

std::optional<std::string> PluginStore::Cycle::CurrentText() {
  FileBytes data;
  if (platform::files::IsExistingFile(store_.clearCopyPath_) && !ReadWholeFile(store_.clearCopyPath_, data)) {
    failure_ = "the working copy " + store_.clearCopyPath_ + " cannot be read";
    return std::nullopt;
  }
  std::string text(data.begin(), data.end());
  if (!edits_.empty()) text = platform::profile::SetIniValues(text, edits_);
  return text;
}

bool PluginStore::Cycle::RewriteCopy(const std::string& text) {
  held_.reset();
  if (DWORD error = WriteWholeFileInPlace(store_.clearCopyPath_, text)) {
    Fail("the working copy", store_.clearCopyPath_, error);
    // What the copy held is gone: nothing of this cycle may reach the store.
    state_ = State::Failed;
    return false;
  }
  edits_.clear();
  editAt_.clear();
  held_ = std::make_unique<platform::profile::HeldProfile>(store_.clearCopyPath_);
  return true;
}

bool PluginStore::Cycle::RemoveSection(const std::string& section) {
  if (!forWriting_ || state_ != State::Ready) return false;
  auto text = CurrentText();
  return text && RewriteCopy(platform::profile::RemoveIniSection(*text, section));
}

bool PluginStore::Cycle::ReplaceSection(const std::string& section, const std::vector<std::string>& lines) {
  if (!forWriting_ || state_ != State::Ready) return false;
  auto text = CurrentText();
  return text && RewriteCopy(platform::profile::ReplaceIniSection(*text, section, lines));
}

void PluginStore::Cycle::Ready() {
  state_ = State::Ready;
  held_ = std::make_unique<platform::profile::HeldProfile>(store_.clearCopyPath_);
}

bool PluginStore::Cycle::Commit() {
  if (!forWriting_ || state_ != State::Ready) return false;
  const std::string& copy = store_.clearCopyPath_;
  if (!platform::files::IsExistingFile(copy) && storeExisted_) {
    // A copy that went missing under an existing store cannot be trusted
    // to be whole; without a store, only the held values were written.
    failure_ = "the working copy " + copy + " went missing";
    return false;
  }
  auto text = CurrentText();
  if (!text) return false;
  FileBytes data(text->begin(), text->end());
  if (data == plain_ && (storeExisted_ || data.empty())) return true;

  FileBytes enciphered = EncipherStoreBytes(data);
  Step("enciphered");
  FileBytes check = enciphered;
  if (!DecipherStoreBytes(check) || check != data) {
    failure_ = "the store's cipher did not give back what it was given";
    return false;
  }
  Step("verified");
  // One replacement: the old store stands until the new one is whole.
  if (DWORD error =
          platform::files::WriteFileContent(store_.storePath_, std::string(enciphered.begin(), enciphered.end()))) {
    Fail("the store", store_.storePath_, error);
    return false;
  }
  Step("replaced");
  plain_ = std::move(data);
  storeExisted_ = true;
  return true;
}

PluginStore::Cycle::~Cycle() {
  held_.reset();
  if (!owns_) return;
  if (ownsCopy_) {
    store_.RemoveClearCopy();
    // A write of the copy that failed half way may have left its text in
    // the layer's scratch folder.
    platform::files::SweepScratchFiles();
    Step("removed");
  }
  if (locked_) {
    ForceDelete(store_.lockPath());
    Step("unlocked");
  }
  store_.open_ = nullptr;
  store_.SetBusy(false);
}
