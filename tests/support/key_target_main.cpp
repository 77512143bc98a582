// A window for the desktop services' tests to activate and type into, in a
// process of its own as FreeCell would be. It writes every key and window
// command it handles to a log file, one line each, at the moment it handles
// it:
//   desk_key_target.exe [TITLE [LOG [--slow] [--hang-on-f5]]]
// --slow makes each key take a while to handle, as a busy program would;
// --hang-on-f5 stops answering for a long time when F5 is pressed.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

HANDLE gLog = INVALID_HANDLE_VALUE;
bool gSlow = false;
bool gHangOnF5 = false;

void Log(const char* what, unsigned value) {
  if (gLog == INVALID_HANDLE_VALUE) return;
  char line[64];
  const int length = std::snprintf(line, sizeof(line), "%s %X\n", what, value);
  DWORD written = 0;
  WriteFile(gLog, line, static_cast<DWORD>(length), &written, nullptr);
}

const char* KeyMessageName(UINT message) {
  switch (message) {
    case WM_KEYDOWN: return "KEYDOWN";
    case WM_KEYUP: return "KEYUP";
    case WM_SYSKEYDOWN: return "SYSKEYDOWN";
    case WM_SYSKEYUP: return "SYSKEYUP";
    case WM_CHAR: return "CHAR";
    case WM_SYSCHAR: return "SYSCHAR";
    default: return nullptr;
  }
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const char* name = KeyMessageName(message)) {
    Log(name, static_cast<unsigned>(wParam));
    // A program busy with each key: the typing side must wait for it.
    if (gSlow) Sleep(15);
    if (gHangOnF5 && message == WM_KEYDOWN && wParam == VK_F5) Sleep(20000);
  } else if (message == WM_SYSCOMMAND) {
    Log("SYSCOMMAND", static_cast<unsigned>(wParam & 0xFFF0));
  } else if (message == WM_CLOSE) {
    Log("CLOSE", 0);
  } else if (message == WM_DESTROY) {
    PostQuitMessage(0);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring title = argc > 1 ? argv[1] : L"Desk Target";
  if (argc > 2) {
    gLog = CreateFileW(argv[2], FILE_APPEND_DATA,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  for (int i = 3; i < argc; ++i) {
    if (std::wstring(argv[i]) == L"--slow") gSlow = true;
    if (std::wstring(argv[i]) == L"--hang-on-f5") gHangOnF5 = true;
  }

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TargetProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"DeskKeyTarget";
  RegisterClassW(&windowClass);
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, show);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (gLog != INVALID_HANDLE_VALUE) CloseHandle(gLog);
  return 0;
}
