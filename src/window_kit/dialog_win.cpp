#include "window_kit/dialog_win.h"

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

#include "base/message_loop_win.h"
#include "base/twips_win.h"
#include "window_kit/resource_ids.h"

namespace dlm::win {

namespace {

// A class made from the system's dialog class, so the dialog manager still
// runs the window; registered once a name.
void RegisterDialogClass(const WindowClass& own) {
  static std::set<std::wstring> registered;
  if (registered.contains(own.name)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(nullptr, WC_DIALOG, &wc)) return;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.style |= own.extraStyle;
  if (own.cursor) wc.hCursor = LoadCursorW(nullptr, own.cursor);
  wc.lpszClassName = own.name;
  if (RegisterClassExW(&wc)) registered.insert(own.name);
}

// An empty dialog template: the window's real size and its controls are set
// in code from twips, not from dialog units.
std::vector<WORD> EmptyTemplate(DWORD style, DWORD exStyle, const wchar_t* windowClass,
                                bool placedBySystem) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 1, 0);  // the template, no menu
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = style;
  dialog->dwExtendedStyle = exStyle;
  // The dialog manager's way of asking for CW_USEDEFAULT.
  if (placedBySystem) dialog->x = static_cast<short>(0x8000);
  if (windowClass) {
    for (const wchar_t* c = windowClass; *c; ++c) words.push_back(static_cast<WORD>(*c));
  }
  words.push_back(0);  // end of the class name
  words.push_back(0);  // no title: set from Caption()
  return words;
}

struct ControlClass {
  const wchar_t* className;
  DWORD style;
};

ControlClass ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return {WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::DefaultButton: return {WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP};
    case ControlKind::Label: return {WC_STATICW, SS_LEFT};
    case ControlKind::LabelRight: return {WC_STATICW, SS_RIGHT};
    case ControlKind::LabelCenter: return {WC_STATICW, SS_CENTER};
    case ControlKind::Edit: return {WC_EDITW, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP};
    case ControlKind::PasswordEdit:
      return {WC_EDITW, ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER | WS_TABSTOP};
    case ControlKind::ComboEdit:
      return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::ComboList: return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::Line: return {WC_STATICW, SS_ETCHEDHORZ};
    case ControlKind::Picture: return {WC_STATICW, SS_OWNERDRAW};
    case ControlKind::CheckBox: return {WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::RadioButton: return {WC_BUTTONW, BS_AUTORADIOBUTTON};
    case ControlKind::GroupBox: return {WC_BUTTONW, BS_GROUPBOX};
    case ControlKind::StatusBar: return {STATUSCLASSNAMEW, 0};
  }
  return {WC_STATICW, 0};
}

bool IsEdit(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::PasswordEdit;
}
bool IsCombo(ControlKind kind) {
  return kind == ControlKind::ComboEdit || kind == ControlKind::ComboList;
}

// The font of the program's windows: "MS Sans Serif" 8 pt, the face their
// twips layouts are measured in. The system's message font (Tahoma 8 pt,
// Segoe UI 9 pt) is wider, and cuts labels such as "Confirm New Password:".
UniqueFont DialogFont(int dpi) { return MakeFont(L"MS Sans Serif", 8, dpi); }

}  // namespace

Dialog::~Dialog() {
  if (hwnd_) {
    // No handler may run on a half-destroyed object.
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    if (!modal_) DestroyWindow(hwnd_);
  }
}

bool Dialog::CreateModeless(HWND owner) {
  std::vector<WORD> dialogTemplate = Template();
  modal_ = false;
  hwnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                     reinterpret_cast<DLGTEMPLATE*>(dialogTemplate.data()), owner,
                                     DialogProc, reinterpret_cast<LPARAM>(this));
  if (TakesDialogKeys()) RegisterDialogWindow(hwnd_);
  return hwnd_ != nullptr;
}

std::vector<WORD> Dialog::Template() const {
  const WindowClass own = Class();
  if (own.name) RegisterDialogClass(own);
  return EmptyTemplate(Style(), ExStyle(), own.name, PlacedBySystem());
}

INT_PTR Dialog::RunModal(HWND owner) {
  std::vector<WORD> dialogTemplate = Template();
  modal_ = true;
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<DLGTEMPLATE*>(dialogTemplate.data()),
                                           owner, DialogProc, reinterpret_cast<LPARAM>(this));
  hwnd_ = nullptr;
  return result;
}

void Dialog::EndModal(INT_PTR code) { EndDialog(hwnd_, code); }

std::wstring Dialog::ItemText(int id) const {
  HWND item = Item(id);
  int length = GetWindowTextLengthW(item);
  std::wstring text(length + 1, L'\0');
  text.resize(GetWindowTextW(item, text.data(), length + 1));
  return text;
}

void Dialog::SetItemText(int id, const std::wstring& text) {
  SetWindowTextW(Item(id), text.c_str());
}

namespace {

// Width in pixels of a caption as a control draws it: "&&" is one ampersand,
// a lone "&" marks the next letter.
int CaptionWidth(HDC dc, const std::wstring& caption) {
  RECT bounds{};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds,
            DT_CALCRECT | DT_SINGLELINE);
  return bounds.right - bounds.left;
}

}  // namespace

void Dialog::SetItemTextFitted(int id, const std::wstring& text) {
  HWND item = Item(id);
  RECT client{};
  GetClientRect(item, &client);
  // A push button draws its caption inside its edge and focus rectangle.
  const int room = client.right - 2 * (GetSystemMetrics(SM_CXEDGE) + 3);
  const WindowDc dc(item);
  const Selection useFont(dc.get(), WindowFont(item));
  std::wstring fitted = text;
  if (CaptionWidth(dc.get(), fitted) > room) {
    constexpr wchar_t kEllipsis[] = L"\x2026";
    while (fitted.size() > 1 && CaptionWidth(dc.get(), fitted + kEllipsis) > room) {
      fitted.pop_back();
      // An odd run of "&" at the end would underline the ellipsis.
      size_t ampersands = 0;
      while (ampersands < fitted.size() && fitted[fitted.size() - 1 - ampersands] == L'&') {
        ++ampersands;
      }
      if (ampersands % 2 == 1) fitted.pop_back();
    }
    fitted += kEllipsis;
  }
  SetItemText(id, fitted);
}

void Dialog::ShowItem(int id, bool shown) { ShowWindow(Item(id), shown ? SW_SHOWNA : SW_HIDE); }

bool Dialog::IsItemShown(int id) const {
  return (GetWindowLongPtrW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Dialog::EnableItem(int id, bool enabled) { EnableWindow(Item(id), enabled ? TRUE : FALSE); }

bool Dialog::IsItemEnabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

void Dialog::FocusItem(int id) {
  SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
}

int Dialog::FocusedItem() const {
  HWND focus = GetFocus();
  // A combo box's edit part holds the focus for its box.
  while (focus && GetParent(focus) != hwnd_) focus = GetParent(focus);
  return focus ? GetDlgCtrlID(focus) : 0;
}

void Dialog::SetItemFont(int id, HFONT font) {
  SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Dialog::SizeItemToText(int id) {
  HWND item = Item(id);
  const std::wstring text = ItemText(id);
  RECT bounds{};
  {
    const WindowDc dc(item);
    const Selection useFont(dc.get(), WindowFont(item));
    DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  }
  SetWindowPos(item, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TwipsRect Dialog::Bounds() const {
  RECT rect{};
  GetWindowRect(hwnd_, &rect);
  return {PixelsToTwips(rect.left, dpi_), PixelsToTwips(rect.top, dpi_),
          PixelsToTwips(rect.right - rect.left, dpi_), PixelsToTwips(rect.bottom - rect.top, dpi_)};
}

void Dialog::MoveTo(int32_t left, int32_t top) {
  SetWindowPos(hwnd_, nullptr, TwipsToPixels(left, dpi_), TwipsToPixels(top, dpi_), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog::PlaceBeside(const TwipsRect& owner, int32_t screenHeight) {
  TwipsRect placed = dlm::PlaceBeside(owner, Bounds(), screenHeight);
  MoveTo(placed.left, placed.top);
}

void Dialog::PlaceBelowOrAbove(const TwipsRect& owner, int32_t screenHeight) {
  TwipsRect placed = dlm::PlaceBelowOrAbove(owner, Bounds(), screenHeight);
  MoveTo(placed.left, placed.top);
}

void Dialog::MoveClientTo(int32_t left, int32_t top) {
  RECT frame{};
  GetWindowRect(hwnd_, &frame);
  POINT client{0, 0};
  ClientToScreen(hwnd_, &client);
  SetWindowPos(hwnd_, nullptr, TwipsToPixels(left, dpi_) - (client.x - frame.left),
               TwipsToPixels(top, dpi_) - (client.y - frame.top), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT Dialog::TwipsToRect(int left, int top, int width, int height) const {
  RECT rect{TwipsToPixels(left, dpi_), TwipsToPixels(top, dpi_), 0, 0};
  rect.right = rect.left + TwipsToPixels(width, dpi_);
  rect.bottom = rect.top + TwipsToPixels(height, dpi_);
  return rect;
}

void Dialog::CreateControls(std::span<const ControlSpec> controls) {
  for (const ControlSpec& entry : controls) {
    ControlClass cls = ClassOf(entry.kind);
    RECT rect = TwipsToRect(entry.left, entry.top, entry.width, entry.height);
    int height = rect.bottom - rect.top;
    if (IsCombo(entry.kind)) height *= 8;  // a combo box's height includes its drop-down list
    if (entry.kind == ControlKind::Line) height = 2;
    HWND control =
        CreateWindowExW(IsEdit(entry.kind) ? WS_EX_CLIENTEDGE : 0, cls.className, entry.caption,
                        WS_CHILD | WS_VISIBLE | cls.style | entry.extraStyle, rect.left, rect.top,
                        rect.right - rect.left, height, hwnd_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)),
                        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
}

void Dialog::UseProgramIcon() {
  // Shared icons from the module's resources: never destroyed.
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconApp));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Dialog::OnCommand(int id, int code, HWND /*control*/) {
  if (code == BN_CLICKED) OnButtonClicked(id);
}

void Dialog::OnButtonClicked(int id) {
  if (id == IDOK) OnOK();
  if (id == IDCANCEL) OnCancel();
}

void Dialog::OnOK() {
  if (modal_) EndModal(IDOK);
}

void Dialog::OnCancel() {
  if (modal_) EndModal(IDCANCEL);
}

void Dialog::SizeWindow() {
  const SIZE outer = OuterTwips();
  RECT rect{0, 0, TwipsToPixels(outer.cx, dpi_), TwipsToPixels(outer.cy, dpi_)};
  if (outer.cx == 0 && outer.cy == 0) {
    const SIZE client = ClientTwips();
    rect = {0, 0, TwipsToPixels(client.cx, dpi_), TwipsToPixels(client.cy, dpi_)};
    AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
  }
  SetWindowPos(hwnd_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(lParam);
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    self->hwnd_ = hwnd;
    self->dpi_ = ScreenDpi();
    self->font_ = DialogFont(self->dpi_);
    SetWindowTextW(hwnd, self->Caption());
    self->SizeWindow();
    self->OnInit();
    return FALSE;  // OnInit sets the focus itself
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!self) return FALSE;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, DWLP_USER, 0);
    self->hwnd_ = nullptr;
    return FALSE;
  }
  INT_PTR result = 0;
  if (self->OnMessage(message, wParam, lParam, result)) {
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    self->OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM && wParam != 0) {
    self->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace dlm::win
