#include "base/secret_text.h"

#include <atomic>
#include <cstring>
#include <utility>

namespace dlm {

namespace {

std::atomic<WipeObserver> wipeObserver{nullptr};

}  // namespace

void WipeBytes(void* bytes, size_t size) {
  if (!bytes || size == 0) return;
  // Volatile writes, so that the compiler cannot drop them as dead stores.
  volatile uint8_t* target = static_cast<volatile uint8_t*>(bytes);
  for (size_t i = 0; i < size; ++i) target[i] = 0;
  if (const WipeObserver observer = wipeObserver.load()) {
    observer({static_cast<const uint8_t*>(bytes), size});
  }
}

void SetWipeObserver(WipeObserver observer) { wipeObserver = observer; }

SecretText::SecretText(std::string_view text) {
  if (text.empty()) return;
  bytes_ = std::make_unique<char[]>(text.size());
  std::memcpy(bytes_.get(), text.data(), text.size());
  size_ = text.size();
}

SecretText SecretText::OfSize(size_t size) {
  SecretText text;
  if (size == 0) return text;
  text.bytes_ = std::make_unique<char[]>(size);  // zeroed
  text.size_ = size;
  return text;
}

SecretText::SecretText(const SecretText& other) : SecretText(other.View()) {}

SecretText& SecretText::operator=(const SecretText& other) {
  if (this != &other) *this = SecretText(other);
  return *this;
}

SecretText::SecretText(SecretText&& other) noexcept
    : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  if (this != &other) {
    Clear();
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void SecretText::Clear() {
  WipeBytes(bytes_.get(), size_);
  bytes_.reset();
  size_ = 0;
}

void SecretText::Shrink(size_t size) {
  if (size >= size_) return;
  if (size == 0) {
    Clear();
    return;
  }
  WipeBytes(bytes_.get() + size, size_ - size);
  size_ = size;
}

WipeOnExit::WipeOnExit(std::initializer_list<std::span<uint8_t>> buffers) : buffers_(buffers) {}

WipeOnExit::~WipeOnExit() {
  for (std::span<uint8_t> buffer : buffers_) WipeBytes(buffer.data(), buffer.size());
}

}  // namespace dlm
