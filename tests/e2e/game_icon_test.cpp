// Our freecell.exe's own icon in the program file, at every size it is drawn
// for: what Explorer shows, and what the window loads for its title bar and
// the task switcher. (The window's icon itself cannot be read from here:
// under Wine, WM_GETICON from another process answers null for every
// window, Dealminder's too.)
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/gdi_win.h"
#include "tests/support/driver.h"

namespace {

using e2e::GameProcess;

std::wstring ImagePath(HANDLE process) {
  wchar_t path[MAX_PATH];
  DWORD length = MAX_PATH;
  return QueryFullProcessImageNameW(process, 0, path, &length) ? std::wstring(path, length) : L"";
}

#pragma pack(push, 2)
struct IconDirEntry {  // an entry of an RT_GROUP_ICON resource
  BYTE width;          // 0 for 256
  BYTE height;
  BYTE colors;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
struct IconDir {
  WORD reserved;
  WORD type;
  WORD count;
  IconDirEntry entries[1];
};
#pragma pack(pop)

// How many distinct colours an icon's picture has: one drawn, not blank.
size_t Colours(HICON icon, int size) {
  ICONINFO info = {};
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAPINFO format = dlm::win::TopDownBitmapInfo(size, size);
  std::vector<DWORD> pixels(static_cast<size_t>(size) * size);
  HDC screen = GetDC(nullptr);
  const int rows = info.hbmColor ? GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format,
                                             DIB_RGB_COLORS)
                                 : 0;
  ReleaseDC(nullptr, screen);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (rows != size) return 0;
  return std::set<DWORD>(pixels.begin(), pixels.end()).size();
}

TEST(GameIcon, ProgramFileHasItsIconAtEverySize) {
  GameProcess game;
  ASSERT_TRUE(game.Ready());
  const std::wstring path = ImagePath(game.Process());
  ASSERT_FALSE(path.empty());

  // The first icon of the file is the one Explorer shows.
  HICON large = nullptr;
  HICON small = nullptr;
  ASSERT_GE(ExtractIconExW(path.c_str(), 0, &large, &small, 1), 1u);
  EXPECT_NE(large, nullptr);
  EXPECT_NE(small, nullptr);
  if (large) DestroyIcon(large);
  if (small) DestroyIcon(small);

  HMODULE file = LoadLibraryExW(path.c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(file, nullptr);
  HRSRC group = FindResourceW(file, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* dir = static_cast<const IconDir*>(LockResource(LoadResource(file, group)));
  ASSERT_NE(dir, nullptr);
  std::set<int> sizes;
  for (int i = 0; i < dir->count; ++i) {
    const IconDirEntry& entry = dir->entries[i];
    sizes.insert(entry.width == 0 ? 256 : entry.width);
    EXPECT_EQ(entry.bitCount, 32) << "entry " << i;
  }
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  for (int size : {16, 24, 32, 48, 256}) {
    HICON icon =
        static_cast<HICON>(LoadImageW(file, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    EXPECT_GT(Colours(icon, size), 8u) << size;
    DestroyIcon(icon);
  }
  FreeLibrary(file);
}

}  // namespace
