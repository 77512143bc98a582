#include "game/cards/card_painter_win.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "base/gdi_win.h"
#include "game/cards/card_faces.h"

namespace game::win {

namespace {

using dlm::win::Paint;
using dlm::win::Selection;
using dlm::win::UniqueGdi;

void FillPolygon(HDC dc, std::initializer_list<POINT> points) {
  Polygon(dc, points.begin(), static_cast<int>(points.size()));
}

void FillCircle(HDC dc, int cx, int cy, int r) {
  Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
}

int Rounding(const RECT& r) { return std::max(2, static_cast<int>(r.right - r.left) / 10); }

// A face rendered into a DIB section, and on first need its tinted twin.
struct Picture {
  UniqueGdi<HBITMAP> plain;
  UniqueGdi<HBITMAP> tinted;
  int width = 0;
  int height = 0;
  const uint32_t* pixels = nullptr;  // the plain bitmap's own, read for the tint
  RECT opaque = {};                  // a part with no transparency: copied, not blended
};

// The largest rectangle inside the card's edges and below and above its
// rounded corners that is opaque throughout, or an empty one. Blending
// costs several times a plain copy, so only the bands around it blend.
RECT OpaquePart(const FaceImage& image) {
  const int w = image.width;
  const int h = image.height;
  auto opaque = [&](int x, int y) { return (image.At(x, y) >> 24) == 0xFF; };
  int edge = 0;
  while (edge < w / 2 && (!opaque(edge, h / 2) || !opaque(w - 1 - edge, h / 2))) ++edge;
  auto rowOpaque = [&](int y) {
    for (int x = edge; x < w - edge; ++x) {
      if (!opaque(x, y)) return false;
    }
    return true;
  };
  int top = 0;
  while (top < h / 2 && !rowOpaque(top)) ++top;
  int bottom = h;
  while (bottom > h / 2 && !rowOpaque(bottom - 1)) --bottom;
  for (int y = top; y < bottom; ++y) {
    if (!rowOpaque(y)) return {};
  }
  if (edge >= w / 2 || top >= bottom) return {};
  return {edge, top, w - edge, bottom};
}

UniqueGdi<HBITMAP> MakeBitmap(const FaceImage& image, const uint32_t** pixels = nullptr) {
  // Rows from the top, as the image's.
  const BITMAPINFO info = dlm::win::TopDownBitmapInfo(image.width, image.height);
  void* bits = nullptr;
  UniqueGdi<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return {};
  std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
  if (pixels) *pixels = static_cast<const uint32_t*>(bits);
  return bitmap;
}

Picture MakePicture(const FaceImage& image) {
  Picture picture;
  picture.plain = MakeBitmap(image, &picture.pixels);
  picture.width = image.width;
  picture.height = image.height;
  picture.opaque = OpaquePart(image);
  return picture;
}

HBITMAP Shown(Picture& picture, bool selected) {
  if (!selected) return picture.plain.get();
  if (!picture.tinted) {
    if (!picture.pixels) return nullptr;
    FaceImage tinted{
        picture.width,
        picture.height,
        {picture.pixels, picture.pixels + static_cast<size_t>(picture.width) * picture.height}};
    const COLORREF c = kSelectedCardColor;
    TintFace(tinted, (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c));
    picture.tinted = MakeBitmap(tinted);
  }
  return picture.tinted.get();
}

// The pictures of both programs' cards and the background rendering of a
// new size. Only the window's thread paints; the renderers' threads only
// add pictures, under the lock.
class Faces {
 public:
  ~Faces() { Stop(); }

  // Paints `face` into `r`: its picture at that size, else a stand-in while
  // the size renders in the background, else rendered here and now.
  void Draw(HDC dc, const RECT& r, int face, bool selected) {
    const FaceSize size{r.right - r.left, r.bottom - r.top};
    if (size.width < 1 || size.height < 1) return;
    std::unique_lock lock(mutex_);
    if (Picture* picture = cache_.Find(size, face)) return Blend(dc, r, *picture, selected);
    if (!windows_.empty()) {
      StartLocked(size);
      if (Picture* standIn = cache_.StandIn(size, face)) return Blend(dc, r, *standIn, selected);
    }
    lock.unlock();
    Picture fresh = MakePicture(RenderFace(face, size.width, size.height));
    lock.lock();
    Blend(dc, r, cache_.Put(size, face, std::move(fresh)), selected);
  }

  void Prepare(FaceSize size) {
    if (size.width < 1 || size.height < 1) return;
    std::lock_guard lock(mutex_);
    StartLocked(size);
  }

  bool Ready(FaceSize size) {
    std::lock_guard lock(mutex_);
    return cache_.Complete(size);
  }

  void Notify(HWND window) {
    std::lock_guard lock(mutex_);
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end())
      windows_.push_back(window);
  }

  void Drop() {
    Stop();
    std::lock_guard lock(mutex_);
    cache_ = FaceCache<Picture>(kSizesKept);
    filling_ = {};
  }

 private:
  // The board's size and the one before it (a stand-in while resizing), and
  // the About window's.
  static constexpr size_t kSizesKept = 3;

  // Paints `picture` into `r`, stretched when it is a stand-in of another
  // size: the bands around its opaque middle blended, the middle copied.
  void Blend(HDC dc, const RECT& r, Picture& picture, bool selected) {
    HBITMAP bitmap = Shown(picture, selected);
    if (!memory_) memory_.reset(CreateCompatibleDC(nullptr));
    if (!bitmap || !memory_) return;
    Selection use(memory_.get(), bitmap);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int w = picture.width;
    const int h = picture.height;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    auto x = [&](int source) { return r.left + MulDiv(source, width, w); };
    auto y = [&](int source) { return r.top + MulDiv(source, height, h); };
    auto part = [&](int left, int top, int right, int bottom) {
      if (right > left && bottom > top) {
        AlphaBlend(dc, x(left), y(top), x(right) - x(left), y(bottom) - y(top), memory_.get(), left,
                   top, right - left, bottom - top, blend);
      }
    };
    const RECT o = IsRectEmpty(&picture.opaque) ? RECT{0, 0, 0, h} : picture.opaque;
    part(0, 0, w, o.top);
    part(0, o.bottom, w, h);
    part(0, o.top, o.left, o.bottom);
    part(o.right, o.top, w, o.bottom);
    if (IsRectEmpty(&o)) return;
    // A stand-in shows for a moment only: the quick stretch will do.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x(o.left), y(o.top), x(o.right) - x(o.left), y(o.bottom) - y(o.top),
               memory_.get(), o.left, o.top, o.right - o.left, o.bottom - o.top, SRCCOPY);
    SetStretchBltMode(dc, mode);
  }

  // Starts rendering `size` in the background unless it is kept or already
  // on its way; a rendering of another size is given up.
  void StartLocked(FaceSize size) {
    if (filling_ == size || cache_.Complete(size)) return;
    filling_ = size;
    // A filler given up finishes the faces it is rendering, adds nothing,
    // and is joined once it has ended, never waited for here.
    if (filler_.thread.joinable()) filler_.thread.request_stop();
    retired_.push_back(std::move(filler_));
    std::erase_if(retired_, [](const Filler& f) { return !f.thread.joinable() || *f.done; });
    filler_.done = std::make_shared<std::atomic<bool>>(false);
    filler_.thread = std::jthread([this, size, done = filler_.done](std::stop_token stop) {
      Fill(stop, size);
      *done = true;
    });
  }

  // On the filler's thread: every face missing at `size`, shared among a
  // few helper threads, below the window's priority so that input and
  // painting come first.
  void Fill(std::stop_token stop, FaceSize size) {
    std::atomic<int> next = 0;
    auto work = [&] {
      SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
      for (int face; !stop.stop_requested() && (face = next++) < kFaceCount;) {
        {
          std::lock_guard lock(mutex_);
          if (cache_.Find(size, face)) continue;
        }
        Picture picture = MakePicture(RenderFace(face, size.width, size.height));
        std::lock_guard lock(mutex_);
        if (!stop.stop_requested() && !cache_.Find(size, face))
          cache_.Put(size, face, std::move(picture));
      }
    };
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 2u, 9u) - 1;
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    threads.clear();  // joins them
    if (stop.stop_requested()) return;
    std::vector<HWND> windows;
    {
      std::lock_guard lock(mutex_);
      windows = windows_;
    }
    for (HWND window : windows) {
      if (IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
    }
  }

  void Stop() {
    std::vector<Filler> fillers;
    {
      std::lock_guard lock(mutex_);
      fillers = std::move(retired_);
      fillers.push_back(std::move(filler_));
      filler_ = {};
      filling_ = {};
    }
    fillers.clear();  // stops and joins them, outside the lock they take
  }

  struct Filler {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;  // set as its thread ends
  };

  std::mutex mutex_;
  FaceCache<Picture> cache_{kSizesKept};
  std::vector<HWND> windows_;
  FaceSize filling_;
  Filler filler_;
  std::vector<Filler> retired_;  // given up, ending
  dlm::win::UniqueDc memory_;    // the painting thread's, to select pictures into
};

Faces& TheFaces() {
  static Faces faces;
  return faces;
}

}  // namespace

void DrawSuit(HDC dc, Suit suit, int cx, int cy, int size) {
  const COLORREF color = IsRed(suit) ? kRedInkColor : kBlackInkColor;
  Paint paint(dc, color, color);
  const int h = std::max(2, size / 2);
  const int r = std::max(1, size / 4);
  switch (suit) {
    case Suit::Diamonds:
      FillPolygon(dc, {{cx, cy - h}, {cx + h * 3 / 4, cy}, {cx, cy + h}, {cx - h * 3 / 4, cy}});
      break;
    case Suit::Hearts:
      FillCircle(dc, cx - r, cy - r / 2, r);
      FillCircle(dc, cx + r, cy - r / 2, r);
      FillPolygon(dc, {{cx - 2 * r, cy - r / 4}, {cx + 2 * r, cy - r / 4}, {cx, cy + h}});
      break;
    case Suit::Spades:
      FillCircle(dc, cx - r, cy + r / 3, r);
      FillCircle(dc, cx + r, cy + r / 3, r);
      FillPolygon(dc, {{cx - 2 * r, cy + r / 4}, {cx + 2 * r, cy + r / 4}, {cx, cy - h}});
      FillPolygon(dc, {{cx, cy}, {cx - r * 2 / 3, cy + h}, {cx + r * 2 / 3, cy + h}});
      break;
    case Suit::Clubs:
      FillCircle(dc, cx, cy - r, r * 9 / 10);
      FillCircle(dc, cx - r, cy + r / 3, r * 9 / 10);
      FillCircle(dc, cx + r, cy + r / 3, r * 9 / 10);
      FillPolygon(dc, {{cx, cy - r / 2}, {cx - r * 2 / 3, cy + h}, {cx + r * 2 / 3, cy + h}});
      break;
  }
}

void DrawCard(HDC dc, const RECT& r, Card card, bool selected) {
  TheFaces().Draw(dc, r, CardIndex(card), selected);
}

void DrawCardBack(HDC dc, const RECT& r) { TheFaces().Draw(dc, r, kBackFace, false); }

void DrawCardSlot(HDC dc, const RECT& r) {
  PrepareCardFaces(r.right - r.left, r.bottom - r.top);
  UniqueGdi<HPEN> pen(CreatePen(PS_SOLID, 1, kTableEdgeColor));
  Selection usePen(dc, pen.get());
  Selection useBrush(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, r.left, r.top, r.right, r.bottom, Rounding(r), Rounding(r));
}

void PrepareCardFaces(int width, int height) { TheFaces().Prepare({width, height}); }

bool CardFacesReady(int width, int height) { return TheFaces().Ready({width, height}); }

void RepaintWhenCardFacesReady(HWND window) { TheFaces().Notify(window); }

void DropCardFaces() { TheFaces().Drop(); }

}  // namespace game::win
