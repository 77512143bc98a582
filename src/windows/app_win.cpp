// Dealminder's entry point: the desktop, the data file, FreeCell control and
// the main window, wired together; then the message loop.
#include <windows.h>
#include <commctrl.h>

#include "base/message_loop_win.h"
#include "data/data_file.h"
#include "data/data_model.h"
#include "desk/desk_win.h"
#include "desk/file_store.h"
#include "desk/single_instance_win.h"
#include "freecell/freecell_control.h"
#include "freecell/searching_window_win.h"
#include "window_kit/text_prompt_win.h"
#include "windows/main/dealminder.h"
#include "windows/main/dealminder_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A second Dealminder would drive the same FreeCell, and in the same
  // folder overwrite the first one's progress with its own: it shows the
  // first one instead, touching nothing.
  dlm::SingleInstance instance;
  if (instance.HeldElsewhere() && instance.HandOver()) return 0;

  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  dlm::AppData data;
  // Keys go to FreeCell's own windows only, never to another program's
  // window that carries the same words in its title.
  dlm::WinDeskServices desk({},
                            {dlm::kFreeCellProgramFile,
                             [](const std::string& title) { return dlm::IsFreeCellTitle(title); }},
                            dlm::win::AskTextLine);
  dlm::DiskFileStore files;
  dlm::DataFile dataFile(data, files, desk, [] { ExitProcess(0); });
  dlm::win::SearchingWindow searching;
  // Ending at once: no closing sequence, no save, no further handlers.
  dlm::FreeCellControl freeCell(
      desk, data, searching, [&] { dataFile.SaveData(); }, [] { ExitProcess(0); });

  dlm::win::DealminderWindow window;
  dlm::Dealminder rules(data, dataFile, desk, freeCell, window);
  window.Attach(rules);
  window.AnswerLaterStarts(instance);
  if (!window.CreateModeless(nullptr)) return 1;
  instance.Publish(window.Handle());
  window.Start();
  return dlm::win::RunMessageLoop();
}
