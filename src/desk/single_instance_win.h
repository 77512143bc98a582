// One Dealminder per desktop session, whatever folder it is started in: two
// would drive the one FreeCell against each other.
//
// The first program started in a session claims it with a named mutex that
// it owns for its whole life (the system frees it when the program ends,
// however it ends), and names, in a small shared block, its process, its
// main window and the folder whose data it uses. A later start asks that
// window to come to the front and ends before it reads, writes or shows
// anything of its own; started in another folder, it first tells the user
// which folder's data the running one uses. A start while the running one
// is closing waits for it to end, and then starts as usual.
#pragma once

#include <windows.h>

#include <string>

namespace dlm {

class SingleInstance {
 public:
  // Claims the session for the program, or finds the one that holds it.
  // Waits, for a few seconds at most, for a holder that is closing.
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another running program holds the session.
  bool HeldElsewhere() const { return heldElsewhere_; }
  // For a second start: brings the holder's main window (or the window it
  // has open over it) to the front, restored when it was minimized, and,
  // when the holder uses another folder's data, tells the user which folder
  // that is. Waits a few seconds at most for a holder that is still
  // starting. True when this start is to end now; false when the holder
  // turned out to be closing, and this start, having waited for it to end,
  // holds the session itself and goes on as the first.
  bool HandOver();
  // For the holder: names its main window to later starts. That window's
  // handler passes each of its messages to HandleMessage first.
  void Publish(HWND mainWindow);
  // For the holder's main window: answers a later start's request to come
  // to the front (true, with `result` set), and marks the claim as ending
  // once the window is asked to close (false: the window's own handling of
  // the message goes on).
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  struct Shared;
  // The holder's main window once it has named it; null when it has not
  // within a few seconds.
  HWND HolderWindow(DWORD& processId) const;
  // Tells the user which folder's data the holder uses, when it is not this
  // start's.
  void TellHoldersFolder() const;
  // Takes the session once the holder has let go of it, waiting at most
  // `milliseconds`, and names this program in the shared block.
  bool Claim(DWORD milliseconds);
  bool HolderClosing() const;
  // For a holder that answered it goes on: whether it starts closing all
  // the same within a moment (a close sent at the same time as the request).
  bool ClosesSoon() const;

  HANDLE mutex_ = nullptr;
  bool owned_ = false;
  HANDLE mapping_ = nullptr;
  Shared* shared_ = nullptr;
  bool heldElsewhere_ = false;
  std::wstring folder_;     // the working directory, as the user named it
  std::wstring identity_;   // the same folder, one spelling for one folder
  ULONGLONG raisedAt_ = 0;  // when a later start's request came; 0 for none yet
};

}  // namespace dlm
