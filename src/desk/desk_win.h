// The desktop services on the Win32 desktop. Texts cross this interface as
// bytes in the system's ANSI code page and are converted for the wide API.
// The operations live by what they serve: desk_activation_win.cpp (finding,
// activating and probing windows), desk_typing_win.cpp (typing keys),
// desk_files_win.cpp (programs, listings, drives, directories) and
// desk_prompts_win.cpp (message boxes, the text prompt, screen, events, beep);
// window_front_win.h holds what activation and typing share.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desk/desk_services.h"

namespace dlm {

struct WinDeskTimeouts {
  // How long ActivateWindow waits for the window to report itself active
  // with the keyboard focus.
  DWORD ActivationMs = 2000;
  // How long ProbeWindow waits for a window's answer.
  DWORD ProbeMs = 300;
  // How long one SendKeystrokes call waits for the keys to be processed
  // before it types the rest without waiting (the target is hung).
  DWORD KeystrokesMs = 5000;
  // How long typing waits for Shift, Ctrl, Alt or Windows keys that the
  // user still holds to be released, so they do not change the typed keys.
  DWORD HeldModifiersMs = 2000;
};

// The windows that WinDeskServices finds, activates and types into: those of
// one program whose titles have one of its forms. An empty scope takes any
// top-level window.
struct WindowScope {
  // The program file's name, without its folder; any case.
  std::string programFile;
  // Whether a whole window title is one of the program's.
  std::function<bool(const std::string& title)> titleFits;
};

// Asks the user for one line of text in a window of the program's own (the
// window kit's AskTextLine): the title, the prompt (lines broken by CR LF),
// the answer preset in the box, and the most characters (0: any). The text
// on OK; none on Cancel. The desk draws no window of its own, so whoever
// makes it hands this in.
using TextPrompt =
    std::function<std::optional<std::wstring>(const std::wstring& title, const std::wstring& prompt,
                                              const std::wstring& answer, int maxLength)>;

class WinDeskServices final : public DeskServices {
 public:
  // Without a text prompt, AskText and AskName answer as Cancel does.
  explicit WinDeskServices(WinDeskTimeouts timeouts = {}, WindowScope scope = {},
                           TextPrompt prompt = {});
  ~WinDeskServices() override;
  WinDeskServices(const WinDeskServices&) = delete;
  WinDeskServices& operator=(const WinDeskServices&) = delete;

  bool ActivateWindow(const std::string& title) override;
  WindowResponse ProbeWindow(const std::string& title) override;
  bool ActivateDialog(const std::string& title) override;
  bool ActivatedWindowMinimized() override;
  bool CloseOtherDialogs() override;
  bool SendKeystrokes(const std::string& keys) override;
  bool StartProgram(const std::string& path) override;
  bool WaitForWindow(const std::string& title, int milliseconds) override;
  bool WaitForTitle(const std::string& title, int milliseconds) override;
  std::string ListDirectory(const std::string& pattern, ListMask mask) override;
  std::string NextEntry() override;
  // Answers for the entry that the enumeration returned last from what the
  // enumeration read, without asking the file system again.
  std::optional<FileAttributes> ReadAttributes(const std::string& path) override;
  bool SelectDrive(char letter) override;
  std::string CurrentDirectory() override;
  void ChangeDirectory(const std::string& path) override;
  MessageResult ShowMessage(const std::string& text, MessageStyle style,
                            const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& defaultText, int maxLength) override;
  std::string AskName(const std::string& prompt, const std::string& title,
                      const std::string& defaultText, int maxLength, std::string& unkept) override;
  ScreenTwips ScreenSize() override;
  void YieldEvents() override;
  void Beep() override;

 private:
  struct FindCloser {
    void operator()(HANDLE find) const { FindClose(find); }
  };
  using FindHandle = std::unique_ptr<void, FindCloser>;

  // Reads entries until one passes the mask; "" and the end of the
  // enumeration when none is left.
  std::string NextMatching(bool firstIsRead);
  // Handles this program's events until `shown` holds; false when it did
  // not within `milliseconds`.
  bool WaitUntil(const std::function<bool()>& shown, int milliseconds);
  void EndEnumeration();

  // The window a title names within the scope: the one whose title equals
  // it, else the front-most one whose title begins with it.
  HWND FindByTitle(const std::string& title, bool dialogsOnly) const;

  WinDeskTimeouts timeouts_;
  WindowScope scope_;
  TextPrompt prompt_;
  HWND activated_ = nullptr;  // the window ActivateWindow brought to the front last
  FindHandle find_;
  WIN32_FIND_DATAW entry_{};
  ListMask mask_ = ListMask::Files;
  std::string directory_;  // the pattern's part up to its last separator
  std::string lastPath_;   // directory_ + the name returned last
  uint32_t lastAttributes_ = 0;
};

}  // namespace dlm
