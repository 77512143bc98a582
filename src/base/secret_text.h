// Text that holds a password: its storage is wiped before it is freed, and a
// move hands the storage over instead of copying it, so no copy of what was
// typed outlives its use in freed memory (or a crash dump). Unlike
// std::string there is no small-string buffer inside the object that a move
// would leave behind. Portable, for the digest code as much as the windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace dlm {

// Overwrites `size` bytes at `bytes` in a way the compiler cannot drop as a
// dead store. The one wipe of the program: every secret buffer goes through
// it.
void WipeBytes(void* bytes, size_t size);

// Called with each buffer just after it is wiped, for tests that check what
// is left; null (the default) outside tests.
using WipeObserver = void (*)(std::span<const uint8_t> wiped);
void SetWipeObserver(WipeObserver observer);

class SecretText {
 public:
  SecretText() = default;
  // Copies `text`; the caller wipes its own copy.
  explicit SecretText(std::string_view text);
  // `size` zero bytes, to be filled through Data().
  static SecretText OfSize(size_t size);
  SecretText(const SecretText& other);
  SecretText& operator=(const SecretText& other);
  SecretText(SecretText&& other) noexcept;
  SecretText& operator=(SecretText&& other) noexcept;
  ~SecretText() { Clear(); }

  // Wipes and frees the storage; the text is empty afterwards.
  void Clear();
  // Keeps the first `size` bytes (at most the current size); the rest is wiped.
  void Shrink(size_t size);

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }
  char* Data() { return bytes_.get(); }
  const char* Data() const { return bytes_.get(); }
  std::string_view View() const { return {bytes_.get(), size_}; }
  std::span<const uint8_t> Bytes() const {
    return {reinterpret_cast<const uint8_t*>(bytes_.get()), size_};
  }

  friend bool operator==(const SecretText& a, const SecretText& b) { return a.View() == b.View(); }
  friend bool operator==(const SecretText& a, std::string_view b) { return a.View() == b; }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
};

// Wipes the buffers it is given on every way out of a scope: for the
// key-derived buffers of a digest, which a stopped check leaves early.
class WipeOnExit {
 public:
  WipeOnExit(std::initializer_list<std::span<uint8_t>> buffers);
  ~WipeOnExit();
  WipeOnExit(const WipeOnExit&) = delete;
  WipeOnExit& operator=(const WipeOnExit&) = delete;

 private:
  std::vector<std::span<uint8_t>> buffers_;
};

// A buffer of any trivially copyable type as bytes, for WipeOnExit.
template <class T>
std::span<uint8_t> BytesOf(T& value) {
  return {reinterpret_cast<uint8_t*>(&value), sizeof value};
}

}  // namespace dlm
