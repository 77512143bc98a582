// The card faces as the deck's art draws them (Adrian Kennard's public-domain
// SVG cards, third_party/playing-cards), rendered at any size into 32-bit
// pixels by nanosvg. Portable: both programs' painters use it on Windows,
// and the tests look at its pixels natively.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "game/cards/card.h"

namespace game {

// Faces are numbered as the cards are (CardIndex, 0..51); the back follows.
constexpr int kBackFace = kDeckSize;
constexpr int kFaceCount = kDeckSize + 1;

// The SVG text of a face, empty for a number outside 0..kFaceCount - 1.
std::string_view FaceSvg(int face);

// A picture of width × height pixels, rows from the top, each pixel
// 0xAARRGGBB with its colours premultiplied by its alpha (as a 32-bit DIB
// and AlphaBlend take them). Outside the card's rounded corners it is
// transparent; its edges are anti-aliased.
struct FaceImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// `face` filling width × height: the art's 5:7 card scaled to the largest
// size that fits, centred. Empty (no pixels) for a size below 1 or an
// unknown face. Safe from several threads at once; each face's art is parsed
// once, when first rendered, and kept.
FaceImage RenderFace(int face, int width, int height);

// The chosen card's look: every pixel's colour multiplied by `tint`
// (0xRRGGBB), so that the paper takes the tint and the ink stays dark.
void TintFace(FaceImage& image, uint32_t tint);

// A size in pixels, the key of the cache below. The dpi needs no key of its
// own: the art is drawn to the pixels it is given, so the same card size at
// another dpi is the same picture.
struct FaceSize {
  int width = 0;
  int height = 0;

  friend bool operator==(const FaceSize&, const FaceSize&) = default;
};

// The pictures of faces at the few sizes used last: a window resized goes
// through many sizes, so only `sizesKept` are kept, the one used longest ago
// dropped to make room for a new one. A picture found stays valid until its
// size is dropped. Not thread-safe: its owner locks.
template <class Picture>
class FaceCache {
 public:
  explicit FaceCache(size_t sizesKept) : kept_(std::max<size_t>(1, sizesKept)) {}

  // The picture of `face` at `size`, or null; a size found counts as used.
  Picture* Find(FaceSize size, int face) {
    Slot* slot = SlotOf(size);
    if (!slot) return nullptr;
    slot->used = ++clock_;
    auto& picture = slot->faces[static_cast<size_t>(face)];
    return picture ? &*picture : nullptr;
  }

  // A picture of `face` at another size to stand in while `size` is being
  // rendered: from a size with every face if there is one, the nearest in
  // width; null when no other size has the face. Its size counts as used,
  // so that while a window is resized through sizes never finished, the
  // last complete one stays.
  Picture* StandIn(FaceSize size, int face) {
    Slot* best = nullptr;
    std::pair<bool, int> bestRank;  // (not complete, distance): less is better
    for (Slot& slot : slots_) {
      if (slot.size == size || !slot.faces[static_cast<size_t>(face)]) continue;
      const std::pair<bool, int> rank{!IsComplete(slot), std::abs(slot.size.width - size.width)};
      if (best && rank >= bestRank) continue;
      best = &slot;
      bestRank = rank;
    }
    if (!best) return nullptr;
    best->used = ++clock_;
    return &*best->faces[static_cast<size_t>(face)];
  }

  // Keeps `picture` as `face` at `size` (replacing one there). A size not
  // kept yet takes the place of the size used longest ago when all places
  // are taken.
  Picture& Put(FaceSize size, int face, Picture picture) {
    Slot* slot = SlotOf(size);
    if (!slot) {
      if (slots_.size() == kept_) {
        slots_.erase(
            std::min_element(slots_.begin(), slots_.end(),
                             [](const Slot& a, const Slot& b) { return a.used < b.used; }));
      }
      slots_.push_back(Slot{size, ++clock_, {}});
      slot = &slots_.back();
    }
    auto& place = slot->faces[static_cast<size_t>(face)];
    place.emplace(std::move(picture));
    return *place;
  }

  // Whether every face at `size` is kept.
  bool Complete(FaceSize size) const {
    for (const Slot& slot : slots_) {
      if (slot.size == size) return IsComplete(slot);
    }
    return false;
  }

  // The sizes kept, in no particular order.
  std::vector<FaceSize> Sizes() const {
    std::vector<FaceSize> sizes;
    for (const Slot& slot : slots_) sizes.push_back(slot.size);
    return sizes;
  }

 private:
  struct Slot {
    FaceSize size;
    unsigned long long used = 0;
    std::array<std::optional<Picture>, kFaceCount> faces;
  };

  static bool IsComplete(const Slot& slot) {
    return std::all_of(slot.faces.begin(), slot.faces.end(),
                       [](const auto& p) { return p.has_value(); });
  }

  Slot* SlotOf(FaceSize size) {
    for (Slot& slot : slots_) {
      if (slot.size == size) return &slot;
    }
    return nullptr;
  }

  size_t kept_;
  unsigned long long clock_ = 0;
  std::list<Slot> slots_;  // a picture stays where it is until its size is dropped
};

}  // namespace game
