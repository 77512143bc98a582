// The fixed texts of the three help windows. Every line, the last one too,
// ends in a carriage return, as the label shows it.
#pragma once

#include <array>
#include <string>

namespace dlm {

// The main window's help, pages 1 to 4 at positions 0 to 3.
const std::array<std::string, 4>& MainHelpPages();
// The Player Selection window's help: its first and second page.
const std::array<std::string, 2>& PlayerSelectionHelpPages();
// The Add Skips window's help, one page.
const std::string& AddSkipsHelpText();

}  // namespace dlm
