// The data file store of the native build (tests and benchmarks).
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "desk/file_store.h"

namespace dlm {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close is seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

std::string ErrorText(int error) { return std::strerror(error); }

std::string DirectoryOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> DiskFileStore::ReadWhole(const std::string& name,
                                                             std::string& error) {
  Descriptor file(open(name.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    error = ErrorText(errno);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = ErrorText(errno);
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

bool DiskFileStore::ReplaceWhole(const std::string& name, std::span<const uint8_t> bytes,
                                 std::string& error) {
  // Renaming a complete, synced file over the old one is atomic, so a crash
  // leaves one or the other. A leftover temporary file of a killed run is
  // simply truncated by the next save of the same process id.
  const std::string temporary = name + "." + std::to_string(getpid()) + ".tmp";
  Descriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (file.get() < 0) {
    error = ErrorText(errno);
    return false;
  }
  if (!WriteAll(file.get(), bytes) || fsync(file.get()) != 0 || !file.Close()) {
    error = ErrorText(errno);
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), name.c_str()) != 0) {
    error = ErrorText(errno);
    unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself durable; the content is already in place.
  Descriptor directory(open(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) fsync(directory.get());
  return true;
}

std::string DiskFileStore::SetAside(const std::string& name, const std::string& suffix,
                                    std::string& error) {
  for (int number = 1; number < 1000; ++number) {
    const std::string candidate =
        number == 1 ? name + suffix : name + suffix + "." + std::to_string(number);
    // A hard link fails when the name is taken, where rename would replace it.
    if (link(name.c_str(), candidate.c_str()) == 0) {
      if (unlink(name.c_str()) == 0) return candidate;
      error = ErrorText(errno);
      unlink(candidate.c_str());
      return {};
    }
    if (errno != EEXIST) {
      error = ErrorText(errno);
      return {};
    }
  }
  error = "every name for it is taken";
  return {};
}

}  // namespace dlm
