#include "windows/common/dialog_win.h"

#include <commctrl.h>

#include <vector>

namespace dlm::win {

int TwipsToPixels(int twips, int dpi) { return MulDiv(twips, dpi, 1440); }
int PixelsToTwips(int pixels, int dpi) { return MulDiv(pixels, 1440, dpi); }

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
  std::string narrow(length, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                      nullptr, nullptr);
  return narrow;
}

namespace {

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// An empty dialog template: the window's real size and its controls are set
// in code from twips, not from dialog units.
std::vector<WORD> EmptyTemplate(DWORD style, DWORD exStyle) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD) + 3, 0);
  auto* dialog = reinterpret_cast<DLGTEMPLATE*>(words.data());
  dialog->style = style;
  dialog->dwExtendedStyle = exStyle;
  // menu, class and title follow as empty arrays: the zero words already there.
  return words;
}

HFONT MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  int systemDpi = ScreenDpi();
  if (systemDpi != dpi) font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  return CreateFontIndirectW(&font);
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
    case ControlKind::ComboEdit: return {WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::ComboList: return {WC_COMBOBOXW, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP};
    case ControlKind::Line: return {WC_STATICW, SS_ETCHEDHORZ};
  }
  return {WC_STATICW, 0};
}

}  // namespace

Dialog::~Dialog() {
  if (hwnd_) {
    // No handler may run on a half-destroyed object.
    SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
    if (!modal_) DestroyWindow(hwnd_);
  }
  if (font_) DeleteObject(font_);
}

bool Dialog::CreateModeless(HWND owner) {
  std::vector<WORD> dialogTemplate = EmptyTemplate(Style(), ExStyle());
  modal_ = false;
  hwnd_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                     reinterpret_cast<DLGTEMPLATE*>(dialogTemplate.data()), owner,
                                     DialogProc, reinterpret_cast<LPARAM>(this));
  return hwnd_ != nullptr;
}

INT_PTR Dialog::RunModal(HWND owner) {
  std::vector<WORD> dialogTemplate = EmptyTemplate(Style(), ExStyle());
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

void Dialog::SetItemText(int id, const std::wstring& text) { SetWindowTextW(Item(id), text.c_str()); }

void Dialog::FocusItem(int id) {
  SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(id)), TRUE);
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
    if (entry.kind == ControlKind::ComboEdit || entry.kind == ControlKind::ComboList) {
      height *= 8;  // a combo box's height includes its drop-down list
    }
    if (entry.kind == ControlKind::Line) height = 2;
    HWND control = CreateWindowExW(
        entry.kind == ControlKind::Edit || entry.kind == ControlKind::PasswordEdit ? WS_EX_CLIENTEDGE : 0,
        cls.className, entry.caption, WS_CHILD | WS_VISIBLE | cls.style, rect.left, rect.top,
        rect.right - rect.left, height, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)),
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  }
}

void Dialog::SizeClientArea() {
  SIZE client = ClientTwips();
  RECT rect{0, 0, TwipsToPixels(client.cx, dpi_), TwipsToPixels(client.cy, dpi_)};
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
  SetWindowPos(hwnd_, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(lParam);
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    self->hwnd_ = hwnd;
    self->dpi_ = ScreenDpi();
    self->font_ = MessageFont(self->dpi_);
    SetWindowTextW(hwnd, self->Caption());
    self->SizeClientArea();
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
  return FALSE;
}

}  // namespace dlm::win
