#include "window_kit/placement.h"

namespace dlm {

TwipsRect PlaceBeside(const TwipsRect& owner, TwipsRect window, int32_t screenHeight) {
  window.top = screenHeight > owner.top + window.height ? owner.top
                                                        : owner.top + owner.height - window.height;
  window.left = owner.left > window.width ? owner.left - window.width : owner.left + owner.width;
  return window;
}

TwipsRect PlaceBelowOrAbove(const TwipsRect& main, TwipsRect window, int32_t screenHeight) {
  window.left = main.left;
  window.top = screenHeight > main.top + main.height + window.height ? main.top + main.height
                                                                     : main.top - window.height;
  return window;
}

}  // namespace dlm
