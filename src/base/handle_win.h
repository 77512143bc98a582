// Kernel handles (files, processes, threads, mutexes), closed when their
// holder goes.
#pragma once

#include <windows.h>

#include <memory>

namespace dlm::win {

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// Holds what a Create function returned: null and INVALID_HANDLE_VALUE (the
// file functions' failure) alike hold nothing.
inline UniqueHandle OwnHandle(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

}  // namespace dlm::win
