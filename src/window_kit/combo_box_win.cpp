#include "window_kit/combo_box_win.h"

namespace dlm::win {

void ComboBox::Clear() const { SendMessageW(control_, CB_RESETCONTENT, 0, 0); }

void ComboBox::Add(const std::wstring& text) const {
  SendMessageW(control_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void ComboBox::Insert(int position, const std::wstring& text) const {
  SendMessageW(control_, CB_INSERTSTRING, position, reinterpret_cast<LPARAM>(text.c_str()));
}

void ComboBox::Remove(int position) const { SendMessageW(control_, CB_DELETESTRING, position, 0); }

void ComboBox::Select(int position) const {
  SendMessageW(control_, CB_SETCURSEL, position, 0);
  if (position < 0) SetWindowTextW(control_, L"");
}

int ComboBox::Selected() const {
  return static_cast<int>(SendMessageW(control_, CB_GETCURSEL, 0, 0));
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(control_, CB_GETCOUNT, 0, 0)); }

std::wstring ComboBox::Entry(int position) const {
  const auto length = SendMessageW(control_, CB_GETLBTEXTLEN, position, 0);
  if (length < 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(control_, CB_GETLBTEXT, position, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace dlm::win
