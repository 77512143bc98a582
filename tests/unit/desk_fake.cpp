/*
 * Plays the desktop in memory: windows are titles in a front-to-back list, drives are trees of
 * nodes, and messages and prompts are answered from queues the test fills. Path calls meet in
 * Resolve, which walks from a drive's root or its current directory. A listing takes two steps:
 * ListDirectory snapshots the matching names and returns the first, then NextEntry hands out the
 * rest until an empty string. Nothing really waits: work given to Defer runs at the next
 * YieldEvents, WaitForWindow or WaitForTitle, and listing and attribute calls move a simulated
 * clock. Hooks such as onKeys, onStart and onYield let a test react in the middle of a call.
 */
#include "desk_fake.h"

#include <algorithm>
#include <utility>

namespace dlm::test {
namespace {

// Folds the ASCII letters a to z and nothing else, so name comparison does not depend on the
// locale.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

// * and ? as the desktop reads them, without regard to case; "*.*" is "*".
bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  // Greedy match with one point of return: starP is the last star seen, starN the place in the
  // name where its run currently ends.
  std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      // On a mismatch the last star swallows one more character and matching resumes behind it.
      // With "*ab" against "aab", the star first takes nothing and fails at the second "a", then
      // takes one "a" and matches the rest.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over after the trailing stars needs characters the name no longer has, so "a?"
  // does not match "a".
  return p == pattern.size();
}

// Empty parts are dropped, so leading, doubled and trailing separators vanish: "\a\\b\" gives "a"
// and "b". The caller must look at the leading separator itself to tell a rooted path from a
// relative one.
std::vector<std::string> SplitPath(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      // A moved-from string has unspecified content, so it is cleared before it collects the next
      // part.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

bool HasDrive(const std::string& path) { return path.size() >= 2 && path[1] == ':'; }

}  // namespace

// The drive must exist before any path call, because CurrentDirectory uses the current drive's
// entry without a null check.
FakeDesk::FakeDesk() {
  AddDrive('C');
  currentDrive_ = 'C';
}

FakeDesk::~FakeDesk() = default;

// ---- Windows ----

void FakeDesk::OpenWindow(const std::string& title, bool focus) {
  // Erasing first keeps a title in the list at most once, and inserting at the front makes it the
  // first candidate for a prefix search.
  std::erase(windows, title);
  windows.insert(windows.begin(), title);
  if (focus) activeWindow = title;
}

void FakeDesk::CloseWindow(const std::string& title) {
  std::erase(windows, title);
  // No other window is promoted: after the active one closes, keystrokes are recorded against an
  // empty title until something is activated.
  if (activeWindow == title) activeWindow.clear();
}

bool FakeDesk::HasWindow(const std::string& title) const {
  return std::find(windows.begin(), windows.end(), title) != windows.end();
}

void FakeDesk::Defer(std::function<void()> action) { deferred_.push_back(std::move(action)); }

// An exact title wins over a prefix, wherever it stands in the list; among prefix matches the
// frontmost wins. With "FreeCell Game #1" in front of "FreeCell", asking for "FreeCell" finds the
// latter.
std::vector<std::string>::iterator FakeDesk::FindWindowByTitle(const std::string& title) {
  auto it = std::find(windows.begin(), windows.end(), title);
  if (it == windows.end()) {
    it = std::find_if(windows.begin(), windows.end(),
                      [&](const std::string& w) { return w.starts_with(title); });
  }
  return it;
}

WindowResponse FakeDesk::ProbeWindow(const std::string& title) {
  ++probes;
  auto it = FindWindowByTitle(title);
  if (it == windows.end()) return WindowResponse::None;
  // The full title that was found is looked up, not the one asked for, so probing "FreeCell"
  // reports a hung "FreeCell Game #1".
  return hungWindows.contains(*it) ? WindowResponse::NotResponding : WindowResponse::Answering;
}

bool FakeDesk::ActivateDialog(const std::string& title) {
  // Unlike ActivateWindow, this accepts no prefix, and the title must also be registered in
  // dialogs.
  if (!HasWindow(title) || !dialogs.contains(title)) {
    journal.push_back("ActivateDialog " + title + " -> failed");
    return false;
  }
  journal.push_back("ActivateDialog " + title + " -> " + title);
  OpenWindow(title);
  activeWindow = title;
  activations.push_back(title);
  return true;
}

bool FakeDesk::ActivateWindow(const std::string& title) {
  auto it = FindWindowByTitle(title);
  if (it == windows.end()) {
    journal.push_back("ActivateWindow " + title + " -> failed");
    return false;
  }
  // The title is copied because OpenWindow erases it from the list, which invalidates the
  // iterator.
  const std::string reached = *it;
  journal.push_back("ActivateWindow " + title + " -> " + reached);
  OpenWindow(reached);
  activeWindow = reached;
  activations.push_back(reached);
  return true;
}

bool FakeDesk::ActivatedWindowMinimized() { return minimizedWindows.contains(activeWindow); }

bool FakeDesk::CloseOtherDialogs() {
  bool closed = false;
  // Walks a copy of the list, since CloseWindow erases from the original during the loop.
  for (const std::string& title : std::vector<std::string>(windows)) {
    if (!otherDialogs.contains(title)) continue;
    journal.push_back("CloseOtherDialogs -> " + title);
    CloseWindow(title);
    otherDialogs.erase(title);
    closed = true;
  }
  return closed;
}

bool FakeDesk::SendKeystrokes(const std::string& keys) {
  journal.push_back("SendKeystrokes " + activeWindow + ": " + keys);
  // Recorded before the reaction runs, so the entry names the window that was active when the keys
  // were sent, even if the reaction activates another.
  typed.push_back({activeWindow, keys});
  // These keys restore the active window, so ActivatedWindowMinimized reports false for it
  // afterwards.
  if (keys == "% R") minimizedWindows.erase(activeWindow);
  if (onKeys) {
    auto react = onKeys;  // the reaction may replace onKeys
    react(activeWindow, keys);
  }
  return true;
}

void FakeDesk::YieldEvents() {
  ++yields;
  journal.push_back("YieldEvents");
  // Deferred work comes before the hook, so onYield sees the windows that work has opened or
  // closed.
  RunDeferred();
  if (onYield) onYield();
}

// ---- Files ----

void FakeDesk::AddDrive(char letter, bool ready) {
  letter = Upper(letter);
  Drive& drive = drives_[letter];
  drive.ready = ready;
  // Adding a known drive again changes just its readiness; its tree and current directory stay.
  if (!drive.root) {
    drive.root = std::make_unique<Node>();
    drive.root->name = std::string{letter} + ":";
    drive.root->attributes = kDirectory;
    drive.current = drive.root.get();
  }
}

FakeDesk::Drive* FakeDesk::DriveOf(char letter) {
  auto it = drives_.find(Upper(letter));
  return it == drives_.end() ? nullptr : &it->second;
}

// Returns the node a path leads to, or null if the drive is unknown or not ready, or if a part is
// missing. With create set, missing parts become directories instead.
FakeDesk::Node* FakeDesk::Resolve(const std::string& path, bool create) {
  Drive* drive = DriveOf(HasDrive(path) ? path[0] : currentDrive_);
  if (!drive || !drive->ready) return nullptr;
  const std::string rest = HasDrive(path) ? path.substr(2) : path;
  // A drive letter alone does not make a path absolute: "C:\a" starts at the root of C, "C:a" at
  // the current directory of C.
  Node* node =
      (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) ? drive->root.get() : drive->current;
  for (const std::string& part : SplitPath(rest)) {
    // A file may be the last part of a path but not a step on the way to another.
    if (!(node->attributes & kDirectory)) return nullptr;
    if (part == ".") continue;
    if (part == "..") {
      // At the root, ".." stays where it is.
      if (node->parent) node = node->parent;
      continue;
    }
    auto it = std::find_if(node->children.begin(), node->children.end(),
                           [&](const auto& child) { return SameName(child->name, part); });
    if (it != node->children.end()) {
      node = it->get();
    } else if (create) {
      auto child = std::make_unique<Node>();
      child->name = part;
      child->attributes = kDirectory;
      child->parent = node;
      node->children.push_back(std::move(child));
      // Nodes are held by unique_ptr, so this pointer and the parent links stay valid when the
      // list of children grows.
      node = node->children.back().get();
    } else {
      return nullptr;
    }
  }
  return node;
}

const FakeDesk::Node* FakeDesk::Find(const std::string& path) const {
  // Dropping const is harmless here, because without create Resolve changes nothing.
  return const_cast<FakeDesk*>(this)->Resolve(path, false);
}

std::string FakeDesk::PathOf(const Node* node) const {
  if (!node->parent) return node->name + "\\";
  std::string path = node->name;
  // Builds the path from the end upwards: "b", then "a\b", then "C:\a\b".
  for (const Node* up = node->parent; up; up = up->parent) {
    path = up->name + "\\" + path;
  }
  return path;
}

void FakeDesk::AddDirectory(const std::string& path, uint32_t attributes) {
  Node* node = Resolve(path, true);
  // For an existing directory this replaces the attributes and keeps the children.
  if (node) node->attributes = kDirectory | attributes;
}

void FakeDesk::AddFile(const std::string& path, uint32_t attributes) {
  // Without a backslash, cut is npos and cut + 1 wraps to 0: the parent path is empty, which
  // resolves to the current directory, and the name is the whole text.
  const auto cut = path.find_last_of('\\');
  Node* parent = Resolve(path.substr(0, cut + 1), true);
  if (!parent) return;
  const std::string name = path.substr(cut + 1);
  for (auto& child : parent->children) {
    if (SameName(child->name, name)) {
      child->attributes = attributes & ~kDirectory;
      return;
    }
  }
  auto file = std::make_unique<Node>();
  file->name = name;
  file->attributes = attributes & ~kDirectory;
  file->parent = parent;
  parent->children.push_back(std::move(file));
}

void FakeDesk::MakeUnreadable(const std::string& path) {
  // The node still exists and is still listed; it is ReadAttributes that fails for it.
  if (Node* node = Resolve(path)) node->unreadable = true;
}

void FakeDesk::Remove(const std::string& path) {
  Node* node = Resolve(path);
  // A drive's root has no parent and cannot be removed. For other nodes, erasing the owning
  // pointer destroys the whole subtree.
  if (!node || !node->parent) return;
  auto& siblings = node->parent->children;
  std::erase_if(siblings, [&](const auto& child) { return child.get() == node; });
}

bool FakeDesk::Exists(const std::string& path) const { return Find(path) != nullptr; }

std::chrono::steady_clock::time_point FakeDesk::Clock() const {
  return std::chrono::steady_clock::time_point{
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(now)};
}

void FakeDesk::SpendFileCall() { now += fileCallCost; }

std::string FakeDesk::ListDirectory(const std::string& pattern, ListMask mask) {
  journal.push_back("ListDirectory " + pattern + (mask == ListMask::All ? " All" : " Files"));
  // Cleared before any early return, so NextEntry after a failed listing yields nothing from the
  // previous one.
  enumeration_.clear();
  SpendFileCall();
  if (pattern.size() > maxPathLength) {
    ++overlongCalls;
    return "";
  }
  std::string directory;
  std::string name = pattern;
  if (const auto cut = pattern.find_last_of('\\'); cut != std::string::npos) {
    // The backslash stays with the directory: for "C:\*" this gives "C:\", the root, whereas "C:"
    // would mean the current directory of C.
    directory = pattern.substr(0, cut + 1);
    name = pattern.substr(cut + 1);
  } else if (HasDrive(pattern)) {
    directory = pattern.substr(0, 2);
    name = pattern.substr(2);
  }
  if (name.empty()) name = "*";
  const Node* dir = directory.empty() ? Find(".") : Find(directory);
  if (!dir || !(dir->attributes & kDirectory)) return "";

  auto listed = [&](const std::string& entryName, uint32_t attributes) {
    // The narrower mask drops hidden and system entries and directories, which includes "." and
    // "..".
    const bool shown =
        mask == ListMask::All || (attributes & (kHidden | kSystem | kDirectory)) == 0;
    if (Matches(name, entryName) && shown) {
      enumeration_.push_back(entryName);
    }
  };
  // A root has no "." and ".." entries; other directories list them first, through the same
  // pattern and mask.
  if (dir->parent) {
    listed(".", dir->attributes);
    listed("..", dir->parent->attributes);
  }
  for (const auto& child : dir->children) listed(child->name, child->attributes);

  if (enumeration_.empty()) return "";
  std::string first = std::move(enumeration_.front());
  enumeration_.pop_front();
  return first;
}

std::string FakeDesk::NextEntry() {
  ++nextEntryCalls;
  // The call that finds the end costs time as well.
  SpendFileCall();
  if (enumeration_.empty()) return "";
  std::string next = std::move(enumeration_.front());
  enumeration_.pop_front();
  return next;
}

std::optional<FileAttributes> FakeDesk::ReadAttributes(const std::string& path) {
  ++attributeReads;
  SpendFileCall();
  if (path.size() > maxPathLength) {
    ++overlongCalls;
    return std::nullopt;
  }
  const Node* node = Find(path);
  // A missing path and an unreadable one look the same to the caller.
  if (!node || node->unreadable) return std::nullopt;
  FileAttributes attributes;
  attributes.directory = (node->attributes & kDirectory) != 0;
  attributes.hidden = (node->attributes & kHidden) != 0;
  attributes.system = (node->attributes & kSystem) != 0;
  attributes.link = (node->attributes & kReparsePoint) != 0;
  return attributes;
}

bool FakeDesk::SelectDrive(char letter) {
  const Drive* drive = DriveOf(letter);
  const bool ok = drive && drive->ready;
  journal.push_back(std::string("SelectDrive ") + Upper(letter) + (ok ? " -> ok" : " -> failed"));
  // A failed selection leaves the current drive as it was.
  if (ok) currentDrive_ = Upper(letter);
  return ok;
}

std::string FakeDesk::CurrentDirectory() {
  // A root keeps its backslash ("C:\"), other directories have none.
  return PathOf(DriveOf(currentDrive_)->current);
}

void FakeDesk::ChangeDirectory(const std::string& path) {
  journal.push_back("ChangeDirectory " + path);
  Node* node = Resolve(path);
  if (!node || !(node->attributes & kDirectory)) return;
  const Node* root = node;
  while (root->parent) root = root->parent;
  // Sets the current directory of the drive the path lies on without selecting that drive: "D:\x"
  // while C is current changes D alone. The letter comes from the root's name.
  DriveOf(root->name[0])->current = node;
}

// ---- Messages, programs, the rest ----

MessageResult FakeDesk::ShowMessage(const std::string& text, MessageStyle style,
                                    const std::string& title) {
  journal.push_back("ShowMessage " + title);
  messages.push_back({text, style, title});
  // Runs before the answer is chosen, so the hook can still queue one for this message.
  if (onMessage) onMessage();
  if (messageAnswers.empty()) return defaultMessageAnswer;
  const MessageResult answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

std::string FakeDesk::AskText(const std::string& prompt, const std::string& title,
                              const std::string& defaultText, int maxLength) {
  journal.push_back("AskText " + title);
  prompts.push_back({prompt, title, defaultText, maxLength});
  // An empty queue acts like a user who accepts the default. maxLength is recorded for the test
  // but does not shorten the answer.
  if (textAnswers.empty()) return defaultText;
  std::string answer = std::move(textAnswers.front());
  textAnswers.pop_front();
  return answer;
}

bool FakeDesk::StartProgram(const std::string& path) {
  starts.push_back(path);
  const Node* file = Find(path);
  // failingPrograms is compared by exact spelling, while the file lookup ignores case.
  const bool ok = file && !(file->attributes & kDirectory) && !failingPrograms.contains(path);
  journal.push_back("StartProgram " + path + (ok ? " -> ok" : " -> failed"));
  if (ok && onStart) {
    auto react = onStart;
    react(path);
  }
  return ok;
}

void FakeDesk::RunDeferred() {
  // The queue is emptied before its actions run, so an action that defers more work does not
  // disturb this loop; the new work waits for the next round.
  auto due = std::move(deferred_);
  deferred_.clear();
  for (auto& action : due) action();
}

// The timeout is just journaled: deferred work gets one round, then the title is looked up once,
// with a prefix being enough.
bool FakeDesk::WaitForWindow(const std::string& title, int milliseconds) {
  RunDeferred();
  const bool found = FindWindowByTitle(title) != windows.end();
  journal.push_back("WaitForWindow " + title + " " + std::to_string(milliseconds) + " ms -> " +
                    (found ? "found" : "none"));
  return found;
}

bool FakeDesk::WaitForTitle(const std::string& title, int milliseconds) {
  RunDeferred();
  // Needs the exact title: "FreeCell" is not satisfied by "FreeCell Game #1", which WaitForWindow
  // would accept.
  const bool found = HasWindow(title);
  journal.push_back("WaitForTitle " + title + " " + std::to_string(milliseconds) + " ms -> " +
                    (found ? "shown" : "none"));
  return found;
}

ScreenTwips FakeDesk::ScreenSize() { return screen; }

void FakeDesk::Beep() {
  ++beeps;
  journal.push_back("Beep");
}

}  // namespace dlm::test
