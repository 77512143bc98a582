// What the program needs from the desktop and the file system. The portable
// code reaches the platform only through this interface; WinDeskServices
// (desk_win.h) is the real one, and the unit tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dlm {

// The boxes ShowMessage shows.
enum class MessageStyle {
  Ok,           // an OK button only
  OkCancel,     // OK and Cancel
  YesNo,        // Yes and No
  Exclamation,  // an OK button beside an exclamation icon
  RetryCancel,  // Retry and Cancel beside an exclamation icon
};

// The button that closed a ShowMessage box.
enum class MessageResult { Ok, Cancel, Yes, No, Retry };

// Which entries ListDirectory returns.
enum class ListMask {
  Files,  // ordinary files, read-only ones included; no hidden, system or directory entries
  All,    // every entry: directories, hidden and system ones, "." and ".."
};

// What ReadAttributes tells of an entry.
struct FileAttributes {
  bool directory = false;
  bool hidden = false;
  bool system = false;
  bool link = false;  // a symbolic link, junction or other reparse point

  // Whether a ListMask::Files listing returns the entry.
  bool ListedAsFile() const { return !directory && !hidden && !system; }
  bool operator==(const FileAttributes&) const = default;
};

// Whether a window found by its title answers its messages.
enum class WindowResponse {
  None,           // no such window
  Answering,      // it answers at once
  NotResponding,  // its program is hung or stopped
};

struct ScreenTwips {
  int32_t width = 0;
  int32_t height = 0;
};

class DeskServices {
 public:
  virtual ~DeskServices() = default;

  // Brings the visible top-level window whose title equals `title` (else the
  // first whose title begins with it) to the front with the keyboard focus.
  // False, without other effect, when none matches.
  virtual bool ActivateWindow(const std::string& title) = 0;
  // Finds a window as ActivateWindow does, and tells whether it answers,
  // within a fraction of a second and without activating it.
  virtual WindowResponse ProbeWindow(const std::string& title) = 0;
  // As ActivateWindow, but only a dialog box (a message box, say) whose
  // title equals `title`.
  virtual bool ActivateDialog(const std::string& title) = 0;
  // Whether the window that ActivateWindow or ActivateDialog reached last is
  // minimized (activation leaves it so).
  virtual bool ActivatedWindowMinimized() = 0;
  // Closes, as their Cancel does (Esc), the dialog boxes of the program
  // whose windows this desktop drives that none of the titles it looks for
  // names (a settings box the user left open, say). True when one closed.
  virtual bool CloseOtherDialogs() = 0;
  // Types keys in the notation of key_notation.h into the focused window and
  // returns after that window has processed them. False when the notation is
  // refused (nothing is typed then).
  virtual bool SendKeystrokes(const std::string& keys) = 0;
  // Starts a program with a normal window, without waiting for it.
  virtual bool StartProgram(const std::string& path) = 0;
  // Waits, handling this program's events meanwhile, until a window that
  // ActivateWindow(title) would find shows; false when none did within
  // `milliseconds`.
  virtual bool WaitForWindow(const std::string& title, int milliseconds) = 0;
  // As WaitForWindow, for a window whose whole title equals `title`.
  virtual bool WaitForTitle(const std::string& title, int milliseconds) = 0;
  // One enumeration for the whole program: a new ListDirectory ends the last.
  // The pattern is a file name, alone (in the current directory) or with its
  // path, or a directory path ending in "\", which stands for all its entries.
  // Returns the first entry's bare name, or "" when there is none.
  virtual std::string ListDirectory(const std::string& pattern, ListMask mask) = 0;
  virtual std::string NextEntry() = 0;
  // Empty when the entry's attributes cannot be read.
  virtual std::optional<FileAttributes> ReadAttributes(const std::string& path) = 0;
  virtual bool SelectDrive(char letter) = 0;
  // The current directory, beginning with its drive letter.
  virtual std::string CurrentDirectory() = 0;
  virtual void ChangeDirectory(const std::string& path) = 0;
  // A modal box; lines break at a lone carriage return. Ok also when the box
  // cannot be shown at all.
  virtual MessageResult ShowMessage(const std::string& text, MessageStyle style,
                                    const std::string& title) = 0;
  // Returns the typed text, or "" on Cancel.
  // `maxLength` is the most characters the box takes, 0 for no limit.
  virtual std::string AskText(const std::string& prompt, const std::string& title,
                              const std::string& defaultText, int maxLength) = 0;
  // AskText for a text stored in the ANSI code page, a player's name: at
  // most `maxLength` bytes of it, cut on a character boundary after its
  // leading and trailing blanks are dropped. `unkept` names the typed
  // characters the code page has no form for ("U+0418 U+0432"), empty when
  // it keeps them all.
  virtual std::string AskName(const std::string& prompt, const std::string& title,
                              const std::string& defaultText, int maxLength, std::string& unkept) {
    unkept.clear();
    return AskText(prompt, title, defaultText, maxLength);
  }
  virtual ScreenTwips ScreenSize() = 0;
  // Runs the handlers of all pending window events, then returns.
  virtual void YieldEvents() = 0;
  virtual void Beep() = 0;
};

}  // namespace dlm
