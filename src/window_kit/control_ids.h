// A window's controls as its rules name them (an enum) beside their dialog
// item ids: one table a window, read both ways.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace dlm::win {

template <typename Control, std::size_t N>
class ControlIds {
 public:
  struct Row {
    Control control;
    int id;
  };
  constexpr explicit ControlIds(const std::array<Row, N>& rows) : rows_(rows) {}

  // The control's item id; 0 for a control the table does not hold.
  constexpr int IdOf(Control control) const {
    for (const Row& row : rows_) {
      if (row.control == control) return row.id;
    }
    return 0;
  }
  // The control an item id belongs to; none for an id the table does not hold.
  constexpr std::optional<Control> ControlOf(int id) const {
    for (const Row& row : rows_) {
      if (row.id == id) return row.control;
    }
    return std::nullopt;
  }

 private:
  std::array<Row, N> rows_;
};

}  // namespace dlm::win
