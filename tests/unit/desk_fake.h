// FakeDesk: a scriptable desktop for unit tests of code that uses
// DeskServices. Everything it holds is in memory; every member a test may
// want to set or read is public.
//
// Windows
//   Windows are top-level titles in z-order, front first. OpenWindow puts a
//   window in front, and with `focus` makes it the active window too (as a
//   dialog that a program opens takes the focus). ActivateWindow takes the
//   window whose title equals the text, else the front-most one whose title
//   begins with it; that window moves to the front and becomes activeWindow.
//   SendKeystrokes records (activeWindow, keys) in `typed` and then calls
//   `onKeys`, where a test makes FreeCell react (open a dialog, retitle).
//   Titles in `dialogs` are dialog boxes, the only windows ActivateDialog
//   takes (by equal title). ProbeWindow finds a window as ActivateWindow
//   does; titles in `hungWindows` do not answer. Titles in `minimizedWindows`
//   are minimized: ActivatedWindowMinimized tells so of the window reached
//   last, and "% R" typed there restores it. Titles in `otherDialogs` are
//   FreeCell's own boxes of no expected title: CloseOtherDialogs closes them
//   all (journalled as "CloseOtherDialogs -> title").
//   Reactions that a real program would show only later go through Defer():
//   they run at the next YieldEvents, before `onYield`.
//
// Files
//   Drives hold in-memory trees. A new FakeDesk has one ready drive, C:, with
//   an empty root, current directory "C:\". Paths are "X:\dir\name"; names
//   match without regard to case and come back as stored; "." and ".." in a
//   path are resolved. Directories other than drive roots list "." and ".."
//   first, then their entries in the order they were added.
//   ListDirectory takes "X:\dir\" (all entries), "X:\dir\name" or a bare
//   "name" (in the current directory); names may hold the wildcards * and ?.
//   ListMask::Files lists ordinary files (read-only included), leaving out
//   entries with a hidden, system or directory bit; ListMask::All lists
//   everything. There is one enumeration: ListDirectory replaces it,
//   NextEntry continues it. ReadAttributes reports the bits below as
//   FileAttributes.
//   As the platform's plain file calls do, ListDirectory and ReadAttributes
//   refuse a path longer than maxPathLength (counted in overlongCalls).
//   Current directory, the stricter of the desktop's two behaviours: each
//   drive keeps its own current directory; SelectDrive changes the current
//   drive, ChangeDirectory only the directory of the drive its path names.
//   So code that must come back to a working directory on another drive has
//   to select the drive as well.
//   Time: `now` is a simulated clock that every ListDirectory, NextEntry and
//   ReadAttributes call advances by fileCallCost; Clock() reads it, for code
//   that takes a clock.
//
// Messages and prompts
//   ShowMessage and AskText record their arguments and answer from
//   messageAnswers / textAnswers, front first (ShowMessage after calling
//   onMessage, when set); when those run out,
//   ShowMessage answers defaultMessageAnswer and AskText its default text
//   (as if OK were pressed).
//
// Programs
//   StartProgram succeeds when the path names a file in the tree that is not
//   in failingPrograms; it records every path in `starts` and calls
//   `onStart` after a success (to open the program's window, say).
//
// Journal
//   `journal` lists the calls in order, one line each, except the
//   high-volume NextEntry and ReadAttributes (counted instead). A test may
//   add its own lines (a fake window recording "View.Show", say) to check
//   the order of events across objects.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "desk/desk_services.h"

namespace dlm::test {

class FakeDesk : public DeskServices {
 public:
  // Attribute bits of the entries in the tree, as the file system keeps them.
  static constexpr uint32_t kReadOnly = 0x01;
  static constexpr uint32_t kHidden = 0x02;
  static constexpr uint32_t kSystem = 0x04;
  static constexpr uint32_t kDirectory = 0x10;
  static constexpr uint32_t kArchive = 0x20;
  static constexpr uint32_t kReparsePoint = 0x400;

  FakeDesk();
  ~FakeDesk() override;

  // ---- Windows ----
  void OpenWindow(const std::string& title, bool focus = false);
  // Closing the active window leaves no window active.
  void CloseWindow(const std::string& title);
  bool HasWindow(const std::string& title) const;
  void Defer(std::function<void()> action);

  std::vector<std::string> windows;  // front first
  std::set<std::string> dialogs;
  std::set<std::string> hungWindows;
  std::set<std::string> minimizedWindows;
  std::set<std::string> otherDialogs;
  int probes = 0;
  std::string activeWindow;
  std::vector<std::string> activations;  // titles reached by ActivateWindow
  struct Typed {
    std::string window;
    std::string keys;
    bool operator==(const Typed&) const = default;
  };
  std::vector<Typed> typed;
  std::function<void(const std::string& window, const std::string& keys)> onKeys;
  int yields = 0;
  std::function<void()> onYield;

  // ---- Files ----
  void AddDrive(char letter, bool ready = true);
  // Adds the directory and any missing parents; `attributes` are added to
  // the directory bit.
  void AddDirectory(const std::string& path, uint32_t attributes = 0);
  // Adds a file (its parents as plain directories when missing).
  void AddFile(const std::string& path, uint32_t attributes = kArchive);
  // ReadAttributes fails for this entry from now on.
  void MakeUnreadable(const std::string& path);
  // Removes the entry, and all below it.
  void Remove(const std::string& path);
  bool Exists(const std::string& path) const;
  std::chrono::steady_clock::time_point Clock() const;

  std::size_t maxPathLength = 259;
  int overlongCalls = 0;
  int nextEntryCalls = 0;
  int attributeReads = 0;
  std::chrono::nanoseconds fileCallCost{0};
  std::chrono::nanoseconds now{0};

  // ---- Messages and prompts ----
  struct Message {
    std::string text;
    MessageStyle style = MessageStyle::Ok;
    std::string title;
  };
  std::vector<Message> messages;
  std::deque<MessageResult> messageAnswers;
  MessageResult defaultMessageAnswer = MessageResult::Ok;
  // Runs as each message is shown: what the user does while it is open.
  std::function<void()> onMessage;
  struct Prompt {
    std::string prompt;
    std::string title;
    std::string defaultText;
    int maxLength;
  };
  std::vector<Prompt> prompts;
  std::deque<std::string> textAnswers;

  // ---- Programs, screen, sound ----
  std::vector<std::string> starts;
  std::set<std::string> failingPrograms;
  std::function<void(const std::string& path)> onStart;
  ScreenTwips screen{19200, 14400};
  int beeps = 0;

  std::vector<std::string> journal;

  // ---- DeskServices ----
  bool ActivateWindow(const std::string& title) override;
  WindowResponse ProbeWindow(const std::string& title) override;
  bool ActivateDialog(const std::string& title) override;
  bool ActivatedWindowMinimized() override;
  bool CloseOtherDialogs() override;
  bool SendKeystrokes(const std::string& keys) override;
  bool StartProgram(const std::string& path) override;
  // Runs the deferred reactions (a started program opening its window, as
  // onStart may defer it), then looks once.
  bool WaitForWindow(const std::string& title, int milliseconds) override;
  // As WaitForWindow, for a window whose whole title equals `title`.
  bool WaitForTitle(const std::string& title, int milliseconds) override;
  std::string ListDirectory(const std::string& pattern, ListMask mask) override;
  std::string NextEntry() override;
  std::optional<FileAttributes> ReadAttributes(const std::string& path) override;
  bool SelectDrive(char letter) override;
  std::string CurrentDirectory() override;
  void ChangeDirectory(const std::string& path) override;
  MessageResult ShowMessage(const std::string& text, MessageStyle style,
                            const std::string& title) override;
  std::string AskText(const std::string& prompt, const std::string& title,
                      const std::string& defaultText, int maxLength) override;
  // As AskText; the next name names `unkeptInNextName` as the characters
  // the code page lacks.
  std::string AskName(const std::string& prompt, const std::string& title,
                      const std::string& defaultText, int maxLength, std::string& unkept) override {
    unkept = std::exchange(unkeptInNextName, {});
    return AskText(prompt, title, defaultText, maxLength);
  }
  std::string unkeptInNextName;
  ScreenTwips ScreenSize() override;
  void YieldEvents() override;
  void Beep() override;

 private:
  struct Node {
    std::string name;
    uint32_t attributes = 0;
    bool unreadable = false;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
  };
  struct Drive {
    bool ready = true;
    std::unique_ptr<Node> root;
    Node* current = nullptr;
  };

  // The entry a path names; null when it names none. With `create`, missing
  // directories on the way are made.
  Node* Resolve(const std::string& path, bool create = false);
  const Node* Find(const std::string& path) const;
  Drive* DriveOf(char letter);
  std::string PathOf(const Node* node) const;
  std::vector<std::string>::iterator FindWindowByTitle(const std::string& title);
  void SpendFileCall();
  void RunDeferred();

  std::map<char, Drive> drives_;
  char currentDrive_ = 'C';
  std::deque<std::string> enumeration_;
  std::deque<std::function<void()>> deferred_;
};

}  // namespace dlm::test
