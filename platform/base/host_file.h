#pragma once
// The layer's host files: descriptors closed by scope, whole reads that
// refuse anything but a regular file, and the one way every file is
// replaced (a fresh temporary file, flushed, renamed over the old one, the
// folder flushed), so a crash at any moment leaves the old file or the new
// one, and a failure leaves the old one and says why.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A host descriptor closed when it goes out of scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release();
  // Closes now; false with errno set when the close reports a failure.
  bool Close();

 private:
  int fd_ = -1;
};

// Writes all of `data`, retrying short and interrupted writes; false with
// errno set on failure.
bool WriteAllToHost(int fd, const char* data, std::size_t size);

// The bytes of `file`; nullopt when it does not exist. Never follows a link
// and never waits on a pipe or device: anything but a regular file (a
// named pipe, a device, a folder, a link, dangling or not) is refused at once
// with MachineError naming the file and what it is; so is a read that fails.
std::optional<std::string> ReadHostFile(const std::filesystem::path& file);

// How a replacement treats the name it writes to.
enum class ReplaceTarget {
  Any,       // an existing file is replaced, a missing one created
  MustBeNew  // the name must be free: something there (a link, a fifo) stays
};

// Replaces `file` with what `writer` writes into a new file at `temporary`
// (created fresh, never through anything lying there; held under an
// exclusive lock while it lives, so SweepScratchFiles never takes it from a
// live writer). The temporary file is flushed, renamed onto `file`, and
// `file`'s folder flushed. 0, or the errno of the step that failed (EIO
// for a writer that returned false without one); the old file then stands
// as it was and the temporary file is overwritten with zeros and removed.
int ReplaceHostFile(const std::filesystem::path& file, const std::filesystem::path& temporary,
                    const std::function<bool(int fd)>& writer, ReplaceTarget target = ReplaceTarget::Any);

// rename(2) that never replaces an existing host entry: a name taken by
// something the layer does not show (a link, a fifo) stays taken (EEXIST).
bool RenameOntoFreeName(const std::filesystem::path& from, const std::filesystem::path& to);

// Overwrites with zeros and removes every file of `folder` that no live
// replacement holds: what writers that died half way left behind, which
// may hold any file's text; and every scratch file a marker of `folder`
// names beside its target (see ScratchBeside). The number removed.
std::size_t SweepScratchFiles(const std::filesystem::path& folder);

// A scratch file that must lie beside its target, on the target's own file
// system, because a rename cannot cross file systems: a fresh name in
// `besideFolder`, with a marker in the scratch folder `scratchFolder` that
// names it, so that a sweep after a crash removes it too. `tag` makes both
// names unique. nullopt when the marker cannot be made.
std::optional<std::filesystem::path> ScratchBeside(const std::filesystem::path& scratchFolder,
                                                   const std::filesystem::path& besideFolder, const std::string& tag);
// Drops the marker of a scratch file made beside its target, once the file
// has its target's name or is gone.
void DropScratchMarker(const std::filesystem::path& scratchFolder, const std::string& tag);

// Replaces `file` with `content` atomically, creating its folder when
// missing. Throws MachineError naming the file on a host failure; the old
// file is then unchanged.
void WriteHostFileAtomically(const std::filesystem::path& file, std::string_view content);

// The temporary file a write goes through before the rename.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file);

namespace testing {
// Makes the next atomic write stop after `bytes` bytes of the temporary
// file, as if the process died there: nothing is renamed, the partial
// temporary file stays, and the write throws MachineError. nullopt clears
// the fault.
void FailNextHostWriteAfter(std::optional<std::size_t> bytes);
}  // namespace testing

}  // namespace platform
