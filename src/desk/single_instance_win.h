// One Dealminder per data file. The first program started for a data file
// creates a small named shared block, named after the file's full path (see
// DataFileOwnerName), that says which process and window it is. A second
// start for the same file finds the block, asks that window to come to the
// front and ends before it reads, writes or shows anything.
#pragma once

#include <windows.h>

namespace dlm {

class SingleInstance {
 public:
  // Claims the data file "DLM100.bin" of the working directory.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another running program holds the data file.
  bool HeldElsewhere() const { return heldElsewhere_; }
  // For a second start: brings the holder's main window (or the window it
  // has open over it) to the front, restored when it was minimized. Waits a
  // few seconds at most for a holder that is still starting.
  void BringHolderToFront();
  // For the holder: names its main window to later starts, and makes the
  // window answer their requests.
  void Publish(HWND mainWindow);

 private:
  struct Shared;
  static LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);

  HANDLE mapping_ = nullptr;
  Shared* shared_ = nullptr;
  bool heldElsewhere_ = false;
};

}  // namespace dlm
