#include "data/password_text.h"

namespace dlm {

void WipeText(std::string& text) {
  // Volatile writes, so that the compiler cannot drop them as dead stores.
  volatile char* bytes = text.data();
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

}  // namespace dlm
