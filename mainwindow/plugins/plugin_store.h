#pragma once
// The enciphered extra plug-in store and its store cycle: the store is
// deciphered to a clear INI copy, the operation reads or writes the copy
// with the profile calls, a writing operation enciphers the copy back, and
// the copy is overwritten and removed last.
//
// The store is the user's own work, so a cycle never loses it:
// - one cycle at a time: a flag in the process and a lock file beside the
//   store for other processes;
// - a clear copy left by a crash is removed before deciphering, never read;
// - a store that exists but does not decipher is read as empty and never
//   written; the user is told once;
// - single values set during a cycle (the ticks) are held in memory and
//   reach the store with the copy's text in one pass at the commit, so an
//   operation costs one store's worth of writing however many rows it sets;
// - the new store is enciphered in memory, checked to decipher to the
//   copy's bytes, and replaces the old one whole (see WriteFileContent);
//   the copy goes only once the new store stands;
// - the copy holds clear text, so it is written and wiped where it lies
//   (never through a temporary file and a rename): at the end of every
//   cycle, and at start-up, it is overwritten and removed;
// - a cycle that cannot make its copy or write the store says why
//   (failure()), and its caller tells the user; nothing is half done.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/profile/ini_text.h"
#include "platform/profile/profile.h"
#include "support/whole_files.h"

class PluginStore {
 public:
  // Overwrites and removes one file (the engine's shredder).
  using Shredder = std::function<void(const std::string& path)>;

  // The fixed key every installation enciphers its store with.
  static constexpr const char* kKey = "qz_mnb482vlk[dusk]";

  void SetPaths(std::string storePath, std::string clearCopyPath);
  const std::string& storePath() const { return storePath_; }
  const std::string& clearCopyPath() const { return clearCopyPath_; }
  std::string lockPath() const { return storePath_ + ".lock"; }
  std::string newStorePath() const { return storePath_ + ".~new"; }
  void SetShredder(Shredder shredder) { shredder_ = std::move(shredder); }
  // Told once per process when the store cannot be read.
  void SetUnreadableNotice(std::function<void()> notice) { unreadableNotice_ = std::move(notice); }
  // Told whenever a cycle starts or ends.
  void SetBusyListener(std::function<void(bool busy)> listener) { busyListener_ = std::move(listener); }

  // Whether a cycle of this process is open.
  bool busy() const { return busy_; }

  // Sets a value of the copy in the open cycle's held edits; false (nothing
  // written) when no readable cycle for writing is open.
  bool SetValue(const std::string& section, const std::string& key, const std::string& value);
  // The value the open cycle holds for the key, when it set one.
  std::optional<std::string> HeldValue(const std::string& section, const std::string& key) const;

  // Leftovers of an interrupted cycle, removed by the one running instance
  // at start-up: the clear copy, an unfinished new store, the lock, and a
  // set-aside store whose replacement did not finish (put back).
  void RecoverAtStartUp();

  enum class State {
    Ready,       // the copy holds the store's data (none for a missing store)
    Unreadable,  // the store exists but does not decipher (or cannot be read)
    Refused,     // another cycle of this or another process is open
    Failed,      // the copy cannot be made or an old one removed (failure())
  };

  class Cycle {
   public:
    ~Cycle();
    Cycle(const Cycle&) = delete;
    Cycle& operator=(const Cycle&) = delete;

    State state() const { return state_; }
    // Whether reads may trust the copy.
    bool readable() const { return state_ == State::Ready; }
    // Enciphers the copy back when it changed; false when the cycle may not
    // write or the new store could not be put in place (the old one stands,
    // failure() says why).
    bool Commit();
    // Why the copy could not be made or the store written; "" when nothing failed.
    const std::string& failure() const { return failure_; }

    // Whole-section edits of a writing cycle, made on the copy where it lies
    // with the values set so far; false (failure() says why) when the copy
    // cannot be written.
    bool RemoveSection(const std::string& section);
    bool ReplaceSection(const std::string& section, const std::vector<std::string>& lines);

   private:
    friend class PluginStore;
    Cycle(PluginStore& store, bool forWriting);
    void Begin();
    void Ready();
    bool TakeLock();
    void Fail(const std::string& what, const std::string& path, DWORD error);
    // The copy's text with the values set so far.
    std::optional<std::string> CurrentText();
    bool RewriteCopy(const std::string& text);

    PluginStore& store_;
    bool forWriting_;
    bool owns_ = false;      // this cycle set the busy flag
    bool ownsCopy_ = false;  // the clear copy is this cycle's to remove
    bool locked_ = false;
    State state_ = State::Refused;
    std::string failure_;
    FileBytes plain_;  // what the store deciphered to
    bool storeExisted_ = false;
    // Values set during the cycle, in the order first set, and where each is.
    std::vector<platform::profile::IniValue> edits_;
    std::unordered_map<std::string, std::size_t> editAt_;
    // The copy's profile reads answer from one parse while the cycle reads it.
    std::unique_ptr<platform::profile::HeldProfile> held_;
  };

  // Opens a cycle. A reading cycle never writes the store; a writing cycle
  // creates the store's folder when it is missing.
  std::unique_ptr<Cycle> Open(bool forWriting);

  // Removes the clear copy: overwritten, shredded, then deleted whatever its
  // attributes; true when it is gone.
  bool RemoveClearCopy();

  // Test seam: called with the name of each step of a cycle as it is
  // reached ("locked", "swept", "copied", "enciphered", "verified",
  // "replaced", "removed", "unlocked").
  static void SetStepHook(std::function<void(const char* step)> hook);

 private:
  void SetBusy(bool busy);

  Cycle* open_ = nullptr;  // the cycle that set the busy flag
  std::string storePath_, clearCopyPath_;
  Shredder shredder_;
  std::function<void()> unreadableNotice_;
  std::function<void(bool)> busyListener_;
  bool busy_ = false;
  bool toldUnreadable_ = false;
};

// Enciphers `plain` into the store's layout; the bytes of a valid store for
// empty data too.
FileBytes EncipherStoreBytes(FileBytes plain);
// Deciphers store bytes; false when they are no store of this key.
bool DecipherStoreBytes(FileBytes& bytes);
