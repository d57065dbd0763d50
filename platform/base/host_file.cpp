#include "platform/base/host_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/base/machine_error.h"

namespace platform {
namespace {

std::optional<std::size_t> g_failAfter;

[[noreturn]] void HostFailure(const std::filesystem::path& file, const char* what, int error) {
  throw MachineError(file.string() + ": " + what + ": " + std::strerror(error));
}

const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

[[noreturn]] void NotRegular(const std::filesystem::path& file, mode_t mode) {
  throw MachineError(file.string() + ": not a regular file (" + KindOf(mode) + ")");
}

// Zeros over every byte of the file, so a file that goes does not take a
// readable copy of what it held along with it into the free space.
void Blank(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return;
  const std::string zeros(65536, '\0');
  off_t at = 0;
  while (at < info.st_size) {
    std::size_t chunk = static_cast<std::size_t>(std::min<off_t>(info.st_size - at, static_cast<off_t>(zeros.size())));
    ssize_t n = ::pwrite(fd, zeros.data(), chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += n;
  }
  ::fdatasync(fd);
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the regular file at `path` is a live writer's: its lock is held.
bool HeldByAWriter(const std::filesystem::path& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat info {};
  if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// A new file at `temporary`, locked. Whatever a dead writer or anyone else
// left at the name goes first, so the file is always a fresh one of our own
// (never a pipe or a link put in its place); a sweep that took the name
// between the creation and the lock makes a new one. A live writer's file
// at the name is left to it (EBUSY): taking the name from under it would
// let its rename put our half-written file in place.
UniqueFd CreateLocked(const std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (HeldByAWriter(temporary)) {
      errno = EBUSY;
      return UniqueFd();
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return UniqueFd();
    UniqueFd fd(::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd) {
      if (errno == EEXIST) continue;
      return fd;
    }
    struct stat held {
    }, named{};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::fstat(fd.get(), &held) == 0 &&
        ::lstat(temporary.c_str(), &named) == 0 && SameFile(held, named))
      return fd;
  }
  errno = EAGAIN;
  return UniqueFd();
}

}  // namespace

bool RenameOntoFreeName(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

int ReplaceHostFile(const std::filesystem::path& file, const std::filesystem::path& temporary,
                    const std::function<bool(int fd)>& writer, ReplaceTarget target) {
  UniqueFd fd = CreateLocked(temporary);
  if (!fd) return errno != 0 ? errno : EIO;
  auto fail = [&](int error) {
    Blank(fd.get());
    ::unlink(temporary.c_str());
    return error != 0 ? error : EIO;
  };
  errno = 0;
  if (!writer(fd.get())) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  bool renamed = target == ReplaceTarget::Any ? ::rename(temporary.c_str(), file.c_str()) == 0
                                              : RenameOntoFreeName(temporary, file);
  if (!renamed) return fail(errno);
  // The rename reaches the disk with its folder. The file is replaced
  // either way; a folder that cannot be flushed leaves only its timing open.
  UniqueFd folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) ::fsync(folder.get());
  return 0;
}

constexpr std::string_view kMarkerPrefix = "beside-";
constexpr std::string_view kBesidePrefix = "~tsy-scratch-";

std::optional<std::filesystem::path> ScratchBeside(const std::filesystem::path& scratchFolder,
                                                   const std::filesystem::path& besideFolder, const std::string& tag) {
  std::filesystem::path scratch = besideFolder / (std::string(kBesidePrefix) + tag + ".tmp");
  std::filesystem::path marker = scratchFolder / (std::string(kMarkerPrefix) + tag);
  if (::symlink(scratch.c_str(), marker.c_str()) != 0) return std::nullopt;
  return scratch;
}

void DropScratchMarker(const std::filesystem::path& scratchFolder, const std::string& tag) {
  ::unlink((scratchFolder / (std::string(kMarkerPrefix) + tag)).c_str());
}

namespace {

// Removes the scratch file a marker names, unless a live writer holds it;
// false when one does (the marker then stays). A marker naming anything but
// a scratch file of ours removes nothing.
bool SweepScratchBeside(int folder, const std::string& marker) {
  char target[4096];
  ssize_t length = ::readlinkat(folder, marker.c_str(), target, sizeof target - 1);
  if (length <= 0) return true;
  std::filesystem::path scratch(std::string(target, static_cast<std::size_t>(length)));
  if (!scratch.filename().string().starts_with(kBesidePrefix)) return true;
  UniqueFd fd(::open(scratch.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!fd) return true;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  Blank(fd.get());
  ::unlink(scratch.c_str());
  return true;
}

}  // namespace

std::size_t SweepScratchFiles(const std::filesystem::path& folder) {
  UniqueFd held(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!held) return 0;
  DIR* listing = ::fdopendir(::dup(held.get()));
  if (!listing) return 0;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  std::size_t removed = 0;
  for (const std::string& name : names) {
    struct stat info {};
    if (::fstatat(held.get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
    if (S_ISREG(info.st_mode)) {
      UniqueFd fd(::openat(held.get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
      // A live writer holds its file's lock until the file has its name.
      if (!fd || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
      Blank(fd.get());
      if (::unlinkat(held.get(), name.c_str(), 0) == 0) ++removed;
      continue;
    }
    if (S_ISLNK(info.st_mode) && name.starts_with(kMarkerPrefix) && !SweepScratchBeside(held.get(), name)) continue;
    if (::unlinkat(held.get(), name.c_str(), 0) == 0) ++removed;  // no writer makes anything else here
  }
  return removed;
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

bool UniqueFd::Close() { return fd_ < 0 || ::close(release()) == 0; }

bool WriteAllToHost(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> ReadHostFile(const std::filesystem::path& file) {
  // The type is known before anything is opened: a pipe or device is never
  // opened at all, so nothing can wait on it.
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    HostFailure(file, "cannot be read", errno);
  }
  if (!S_ISREG(info.st_mode)) NotRegular(file, info.st_mode);
  // Whatever took its place since is checked again on the descriptor.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (!fd) {
    if (errno == ELOOP) NotRegular(file, S_IFLNK);
    HostFailure(file, "cannot be read", errno);
  }
  if (::fstat(fd.get(), &info) != 0) HostFailure(file, "cannot be read", errno);
  if (!S_ISREG(info.st_mode)) NotRegular(file, info.st_mode);
  std::string content;
  content.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == content.size()) content.resize(content.size() + 65536);
    ssize_t n = ::read(fd.get(), content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      HostFailure(file, "cannot be read", errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  content.resize(done);
  return content;
}

std::filesystem::path TemporaryFileOf(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

void WriteHostFileAtomically(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path folder = file.parent_path();
  std::error_code created;
  std::filesystem::create_directories(folder, created);
  if (created) throw MachineError(folder.string() + ": cannot be created: " + created.message());

  std::filesystem::path temp = TemporaryFileOf(file);
  if (g_failAfter) {
    std::size_t cut = std::min(*g_failAfter, content.size());
    g_failAfter.reset();
    ::unlink(temp.c_str());
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd) WriteAllToHost(fd.get(), content.data(), cut);
    throw MachineError(file.string() + ": write stopped by an injected fault");
  }

  bool wrote = false;
  int error = ReplaceHostFile(file, temp, [&](int fd) {
    wrote = WriteAllToHost(fd, content.data(), content.size());
    return wrote;
  });
  if (error == 0) return;
  if (!wrote) HostFailure(temp, "cannot be written", error);
  HostFailure(file, "cannot be replaced", error);
}

namespace testing {
void FailNextHostWriteAfter(std::optional<std::size_t> bytes) { g_failAfter = bytes; }
}  // namespace testing

}  // namespace platform
