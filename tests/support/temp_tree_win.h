// Scratch folder trees for the Win32 tests and benchmarks.
#pragma once

#include <string>

namespace dlm::test {

// Removes `path` (with or without a trailing backslash) and everything below
// it, whatever the attributes. Each folder is listed completely before any
// of its entries is removed, so no open listing stands in the way.
void RemoveTree(const std::wstring& path);
// A new empty directory under the temporary directory, with a trailing "\".
std::wstring MakeTempDirectory(const std::wstring& stem);

}  // namespace dlm::test
