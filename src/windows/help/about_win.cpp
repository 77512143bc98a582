#include "windows/help/about_win.h"

#include <array>

#include "version.h"
#include "windows/help/about_pictures_win.h"

namespace dlm::win {

namespace {

enum : int {
  kIdLogo = 1401,
  kIdEmblem,
  kIdTitle,
  kIdVersion,
  kIdProduct,
  kIdCompany,
  kIdSlogan1,
  kIdSlogan2,
  kIdSpecial,
  kIdContact,
};

constexpr DWORD kText = SS_NOPREFIX;

// The pictures' captions are what screen readers say of them.
constexpr std::array<ControlSpec, 10> kLayout{{
    {ControlKind::Picture, kIdLogo, L"Dealminder logo: a hand of cards", 0, 0, 3255, 3135},
    {ControlKind::Picture, kIdEmblem, L"Deals 1 - 32000, in order", 240, 3240, 2940, 1215},
    {ControlKind::Label, kIdTitle, L"Dealminder", 3480, 120, 3135, 375, kText},
    {ControlKind::Label, kIdVersion,
     L"Version " DLM_VERSION_TEXT_W L"\nMade by the Dealminder project\nfor players of FreeCell",
     3480, 480, 3135, 855, kText},
    {ControlKind::LabelCenter, kIdProduct, L"A product of", 3360, 1320, 3015, 255, kText},
    {ControlKind::LabelCenter, kIdCompany, L"the Dealminder project", 3360, 1560, 3015, 375, kText},
    {ControlKind::LabelCenter, kIdSlogan1, L"Every deal in its turn,", 3360, 1920, 3015, 255,
     kText},
    {ControlKind::LabelCenter, kIdSlogan2, L"and no deal forgotten.", 3360, 2160, 3015, 255, kText},
    {ControlKind::LabelCenter, kIdSpecial, L"Small tools for\nFreeCell players", 3360, 2520, 3015,
     495, kText},
    {ControlKind::LabelCenter, kIdContact,
     L"To read more, open Guide.wri\nin the folder of dealminder.exe,\nor press Help in the "
     L"main\nwindow.",
     3360, 3000, 3015, 975, kText},
}};

}  // namespace

void AboutWindow::OnInit() {
  CreateControls(kLayout);
  titleFont_ = MakeFont(L"MS Sans Serif", 13.5, Dpi(), true);
  companyFont_ = FittingFont(kIdCompany, 13.5);
  sloganFont_ = MakeFont(L"MS Sans Serif", 9.75, Dpi());
  specialFont_ = MakeFont(L"MS Sans Serif", 8.25, Dpi(), true);
  SetItemFont(kIdTitle, titleFont_.get());
  SetItemFont(kIdCompany, companyFont_.get());
  SetItemFont(kIdSlogan1, sloganFont_.get());
  SetItemFont(kIdSpecial, specialFont_.get());
  MoveClientTo(1305, 1470);
}

UniqueFont AboutWindow::FittingFont(int id, double points) {
  // Where the face is wider than the one the window was drawn for, the name
  // is set smaller rather than cut.
  HWND label = Item(id);
  RECT room{};
  GetClientRect(label, &room);
  const std::wstring text = ItemText(id);
  const WindowDc dc(label);
  UniqueFont font;
  for (; points >= 6; points -= 0.75) {
    font = MakeFont(L"MS Sans Serif", points, Dpi(), true);
    const Selection useFont(dc.get(), font.get());
    if (TextExtent(dc.get(), text).cx <= room.right) break;
  }
  return font;
}

void AboutWindow::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID == kIdLogo) DrawLogo(item.hDC, item.rcItem);
  if (item.CtlID == kIdEmblem) DrawEmblem(item.hDC, item.rcItem, Dpi());
}

}  // namespace dlm::win
