// What the program needs from the desktop and the file system. The portable
// code reaches the platform only through this interface; desk_win.cpp is the
// real one, and the unit tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dlm {

// Style codes of ShowMessage.
constexpr int kMsgOk = 0;
constexpr int kMsgOkCancel = 1;
constexpr int kMsgYesNo = 4;
constexpr int kMsgExclamation = 48;
// Results of ShowMessage.
constexpr int kMsgResultOk = 1;
constexpr int kMsgResultCancel = 2;
constexpr int kMsgResultYes = 6;
constexpr int kMsgResultNo = 7;

// Masks of ListDirectory.
constexpr int kListFiles = 0;   // ordinary files, read-only included
constexpr int kListAll = 31;    // everything, directories, hidden, system, "." and ".."
constexpr uint32_t kAttrDirectory = 0x10;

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
  // Types keys in the notation of key_notation.h into the focused window and
  // returns after that window has processed them. False when the notation is
  // refused (nothing is typed then).
  virtual bool SendKeystrokes(const std::string& keys) = 0;
  // Starts a program with a normal window, without waiting for it.
  virtual bool StartProgram(const std::string& path) = 0;
  // One enumeration for the whole program: a new ListDirectory ends the last.
  // Returns the first entry's bare name, or "" when there is none.
  virtual std::string ListDirectory(const std::string& pattern, int mask) = 0;
  virtual std::string NextEntry() = 0;
  virtual std::optional<uint32_t> ReadAttributes(const std::string& path) = 0;
  virtual bool SelectDrive(char letter) = 0;
  // The current directory, beginning with its drive letter.
  virtual std::string CurrentDirectory() = 0;
  virtual void ChangeDirectory(const std::string& path) = 0;
  virtual int ShowMessage(const std::string& text, int style, const std::string& title) = 0;
  // Returns the typed text, or "" on Cancel.
  virtual std::string AskText(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) = 0;
  virtual ScreenTwips ScreenSize() = 0;
  // Runs the handlers of all pending window events, then returns.
  virtual void YieldEvents() = 0;
  virtual void Beep() = 0;
};

}  // namespace dlm
