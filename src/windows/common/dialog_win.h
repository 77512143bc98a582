// A small base for the program's windows: each is a dialog built from an
// empty in-memory template, so the dialog manager gives it Tab, Shift+Tab,
// Alt letters of labels, Enter for the default button and Esc, and its
// controls come from a layout table in twips.
#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace dlm::win {

enum class ControlKind {
  Button,
  DefaultButton,
  Label,
  LabelRight,
  LabelCenter,
  Edit,
  PasswordEdit,
  ComboEdit,  // drop-down with an editable text part
  ComboList,  // drop-down list, not editable
  Line,       // an etched horizontal line
};

// One control: position and size of its client-area rectangle, in twips.
struct ControlSpec {
  ControlKind kind;
  int id;
  const wchar_t* caption;
  int left;
  int top;
  int width;
  int height;
};

// Window styles of the program's forms.
constexpr DWORD kFixedSingleStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFixedDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

int TwipsToPixels(int twips, int dpi);
int PixelsToTwips(int pixels, int dpi);
// Text conversions between the core's ANSI code page bytes and the UI's UTF-16.
std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& text);

class Dialog {
 public:
  Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  HWND Handle() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
  int Dpi() const { return dpi_; }

  // Creates the window hidden; OnInit runs before this returns.
  bool CreateModeless(HWND owner);
  // Shows the window modally and returns the code passed to EndModal.
  INT_PTR RunModal(HWND owner);
  void EndModal(INT_PTR code);

  std::wstring ItemText(int id) const;
  void SetItemText(int id, const std::wstring& text);
  // Moves the focus as the dialog manager does, so default buttons follow.
  void FocusItem(int id);

 protected:
  // The window's caption, styles and client-area size in twips.
  virtual const wchar_t* Caption() const = 0;
  virtual DWORD Style() const = 0;
  virtual DWORD ExStyle() const { return 0; }
  virtual SIZE ClientTwips() const = 0;

  virtual void OnInit() {}
  virtual void OnCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
  // Any other message; return true when handled (result in `result`).
  virtual bool OnMessage(UINT /*message*/, WPARAM, LPARAM, INT_PTR& /*result*/) { return false; }

  // Creates the controls in the table's order, which is the tab order.
  void CreateControls(std::span<const ControlSpec> controls);
  RECT TwipsToRect(int left, int top, int width, int height) const;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void SizeClientArea();

  HWND hwnd_ = nullptr;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  bool modal_ = false;
};

}  // namespace dlm::win
