// A drop-down list or combo box control, held without owning it.
#pragma once

#include <windows.h>

#include <string>

namespace dlm::win {

class ComboBox {
 public:
  explicit ComboBox(HWND control) : control_(control) {}

  // Positions count from 0; -1 is none.
  void Clear() const;
  void Add(const std::wstring& text) const;
  void Insert(int position, const std::wstring& text) const;
  void Remove(int position) const;
  // Selecting -1 also empties an editable box's text.
  void Select(int position) const;
  int Selected() const;
  int Count() const;
  std::wstring Entry(int position) const;

 private:
  HWND control_;
};

}  // namespace dlm::win
