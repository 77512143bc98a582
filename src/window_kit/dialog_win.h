// The base of the program's windows: each is a dialog built from an empty
// in-memory template, so the dialog manager gives it Tab, Shift+Tab, the Alt
// letters of labels, Enter for the default button and Esc, and its controls
// come from a layout table in twips, converted with the screen's real dpi.
//
// One static procedure keeps `this` with the window and forwards every
// message to the virtual handlers; the pointer is cleared before the window
// goes, so no handler runs on a half-destroyed object.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "base/gdi_win.h"
#include "window_kit/placement.h"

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
  Picture,    // drawn by the window itself (OnDrawItem); its caption names it
  CheckBox,
  RadioButton,  // the first of a group adds WS_GROUP | WS_TABSTOP
  GroupBox,
  StatusBar,  // sits along the window's bottom edge whatever its rectangle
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
  DWORD extraStyle = 0;  // added to the kind's own styles
};

// Window styles of the program's forms.
constexpr DWORD kFixedSingleStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kFixedDialogStyle = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// A window class made from the system's dialog class under this name, with
// class styles added and, when set, a pointer of its own (an IDC_ id).
struct WindowClass {
  const wchar_t* name = nullptr;
  UINT extraStyle = 0;
  const wchar_t* cursor = nullptr;
};

class Dialog {
 public:
  Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  HWND Handle() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
  int Dpi() const { return dpi_; }

  // Creates the window hidden; OnInit runs before this returns. The window
  // then takes part in the program's dialog keyboard handling.
  bool CreateModeless(HWND owner);
  // Shows the window modally and returns the code passed to EndModal.
  INT_PTR RunModal(HWND owner);
  void EndModal(INT_PTR code);
  bool IsModal() const { return modal_; }

  std::wstring ItemText(int id) const;
  void SetItemText(int id, const std::wstring& text);
  // The same for a button whose caption may be too long for it: the caption
  // is cut to what fits and ends in an ellipsis, so its start stays readable.
  void SetItemTextFitted(int id, const std::wstring& text);
  void ShowItem(int id, bool shown);
  bool IsItemShown(int id) const;
  void EnableItem(int id, bool enabled);
  bool IsItemEnabled(int id) const;
  // Moves the focus as the dialog manager does, so default buttons follow.
  void FocusItem(int id);
  // The id of the control with the keyboard focus, or 0.
  int FocusedItem() const;
  void SetItemFont(int id, HFONT font);
  // Sizes a label to its text in its font, its top left staying put.
  void SizeItemToText(int id);

  // The window's outer rectangle on the screen, in twips.
  TwipsRect Bounds() const;
  void MoveTo(int32_t left, int32_t top);
  // Places the window beside its owner (to the left when there is room,
  // level with its top when it fits below that), or just below or above it.
  void PlaceBeside(const TwipsRect& owner, int32_t screenHeight);
  void PlaceBelowOrAbove(const TwipsRect& owner, int32_t screenHeight);
  // Moves the window so that its client area's top left is at this point.
  void MoveClientTo(int32_t left, int32_t top);

 protected:
  // The window's caption, styles and size in twips: of its client area, or,
  // when OuterTwips is set, of the whole window.
  virtual const wchar_t* Caption() const = 0;
  virtual DWORD Style() const = 0;
  virtual DWORD ExStyle() const { return 0; }
  virtual SIZE ClientTwips() const { return {}; }
  virtual SIZE OuterTwips() const { return {}; }
  // The window's class: the system's dialog class unless named.
  virtual WindowClass Class() const { return {}; }
  // True for a main window that the system places, as it places other
  // programs' windows; the window's code places the rest.
  virtual bool PlacedBySystem() const { return false; }
  // False for a window whose keys are all its own (a game board): the dialog
  // manager's Tab, Enter and Esc handling is left out of its modeless loop.
  virtual bool TakesDialogKeys() const { return true; }

  virtual void OnInit() {}
  // A control's notification. By default a button's click goes to
  // OnButtonClicked.
  virtual void OnCommand(int id, int code, HWND control);
  // By default OK (also Enter on the default button) goes to OnOK, and
  // Cancel (also Esc and Alt+F4) to OnCancel.
  virtual void OnButtonClicked(int id);
  // By default both end a modal window with their id; a modeless window
  // stays.
  virtual void OnOK();
  virtual void OnCancel();
  // Draws a Picture control.
  virtual void OnDrawItem(const DRAWITEMSTRUCT& /*item*/) {}
  // Any other message; return true when handled (result in `result`).
  virtual bool OnMessage(UINT /*message*/, WPARAM, LPARAM, INT_PTR& /*result*/) { return false; }

  // Creates the controls in the table's order, which is the tab order.
  void CreateControls(std::span<const ControlSpec> controls);
  RECT TwipsToRect(int left, int top, int width, int height) const;
  // The program's icon in the caption and on the task bar.
  void UseProgramIcon();

 private:
  std::vector<WORD> Template() const;
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void SizeWindow();

  HWND hwnd_ = nullptr;
  int dpi_ = 96;
  UniqueFont font_;
  bool modal_ = false;
};

}  // namespace dlm::win
