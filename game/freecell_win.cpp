// freecell.exe: our FreeCell game, which Dealminder drives through its window
// titles and keys just as it would drive the classic game.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "board.h"
#include "resource.h"

namespace {

using game::Area;
using game::Board;
using game::Card;
using game::Spot;
using game::Suit;

constexpr wchar_t kClassName[] = L"DealminderFreeCell";
constexpr wchar_t kTitle[] = L"FreeCell";
constexpr wchar_t kResignQuestion[] = L"Do you want to resign this game?";
// Name of the message that wins the current deal at once (see README.md).
constexpr wchar_t kWinDealMessageName[] = L"FreeCell.WinCurrentDeal";
// New Game and the Game Number box pick among the classic game's first deals.
constexpr int kRandomDealMax = 32000;
constexpr UINT kShowGameOverMessage = WM_APP + 1;

constexpr COLORREF kTableColor = RGB(0, 110, 40);
constexpr COLORREF kSlotColor = RGB(0, 80, 28);
constexpr COLORREF kCardColor = RGB(255, 255, 255);
constexpr COLORREF kSelectedColor = RGB(160, 200, 255);
constexpr COLORREF kRedColor = RGB(200, 0, 0);
constexpr COLORREF kBlackColor = RGB(0, 0, 0);

struct GdiDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
template <class Handle>
using Gdi = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDeleter>;

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Selects an object into a DC for the lifetime of this value.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, old_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Where things are in a client area of a given size: eight slots across (four
// free cells, four foundations) above eight columns, all scaled to the window.
struct Geometry {
  int left = 0;
  int gap = 0;
  int cardWidth = 0;
  int cardHeight = 0;
  int topRow = 0;
  int columnsTop = 0;
  int bottom = 0;

  static Geometry For(int width, int height) {
    Geometry g;
    g.gap = std::max(2, width / 64);
    g.cardWidth = std::max(8, (width - 9 * g.gap) / 8);
    g.cardHeight = g.cardWidth * 7 / 5;
    // Keep room for the top row and a column of a few cards in a low window.
    const int tallest = std::max(12, (height - 4 * g.gap) * 2 / 5);
    if (g.cardHeight > tallest) {
      g.cardHeight = tallest;
      g.cardWidth = g.cardHeight * 5 / 7;
    }
    g.left = std::max(0, (width - 8 * g.cardWidth - 7 * g.gap) / 2);
    g.topRow = g.gap;
    g.columnsTop = g.topRow + g.cardHeight + 2 * g.gap;
    g.bottom = height - g.gap;
    return g;
  }

  int SlotLeft(int index) const { return left + index * (cardWidth + gap); }

  RECT TopSlot(int index) const {
    const int x = SlotLeft(index);
    return {x, topRow, x + cardWidth, topRow + cardHeight};
  }

  // Vertical distance between the tops of neighbouring cards in a column of
  // `count` cards: a quarter card, less when the column would not fit.
  int Step(size_t count) const {
    const int normal = cardHeight / 4;
    if (count < 2) return normal;
    const int room = bottom - columnsTop - cardHeight;
    return std::clamp(room / static_cast<int>(count - 1), std::max(3, cardHeight / 10), normal);
  }

  RECT ColumnCard(int column, size_t position, size_t count) const {
    const int x = SlotLeft(column);
    const int y = columnsTop + static_cast<int>(position) * Step(count);
    return {x, y, x + cardWidth, y + cardHeight};
  }

  std::optional<Spot> HitTest(POINT p) const {
    for (int i = 0; i < 8; ++i) {
      const int x = SlotLeft(i);
      if (p.x < x || p.x >= x + cardWidth) continue;
      if (p.y >= topRow && p.y < topRow + cardHeight) {
        return i < 4 ? Spot{Area::FreeCell, i} : Spot{Area::Foundation, i - 4};
      }
      // A click anywhere in a column's lane means that column's exposed card.
      if (p.y >= columnsTop) return Spot{Area::Column, i};
    }
    return {};
  }
};

void FillPolygon(HDC dc, std::initializer_list<POINT> points) {
  Polygon(dc, points.begin(), static_cast<int>(points.size()));
}

void FillCircle(HDC dc, int cx, int cy, int r) {
  Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
}

// Draws a suit's sign of about `size` pixels centred on (cx, cy).
void DrawSuit(HDC dc, Suit suit, int cx, int cy, int size) {
  const COLORREF color = game::IsRed(suit) ? kRedColor : kBlackColor;
  Gdi<HBRUSH> brush(CreateSolidBrush(color));
  Gdi<HPEN> pen(CreatePen(PS_SOLID, 1, color));
  Selection useBrush(dc, brush.get());
  Selection usePen(dc, pen.get());
  const int h = std::max(2, size / 2);
  const int r = std::max(1, size / 4);
  switch (suit) {
    case Suit::Diamonds:
      FillPolygon(dc, {{cx, cy - h}, {cx + h * 3 / 4, cy}, {cx, cy + h}, {cx - h * 3 / 4, cy}});
      break;
    case Suit::Hearts:
      FillCircle(dc, cx - r, cy - r / 2, r);
      FillCircle(dc, cx + r, cy - r / 2, r);
      FillPolygon(dc, {{cx - 2 * r, cy - r / 4}, {cx + 2 * r, cy - r / 4}, {cx, cy + h}});
      break;
    case Suit::Spades:
      FillCircle(dc, cx - r, cy + r / 3, r);
      FillCircle(dc, cx + r, cy + r / 3, r);
      FillPolygon(dc, {{cx - 2 * r, cy + r / 4}, {cx + 2 * r, cy + r / 4}, {cx, cy - h}});
      FillPolygon(dc, {{cx, cy}, {cx - r * 2 / 3, cy + h}, {cx + r * 2 / 3, cy + h}});
      break;
    case Suit::Clubs:
      FillCircle(dc, cx, cy - r, r * 9 / 10);
      FillCircle(dc, cx - r, cy + r / 3, r * 9 / 10);
      FillCircle(dc, cx + r, cy + r / 3, r * 9 / 10);
      FillPolygon(dc, {{cx, cy - r / 2}, {cx - r * 2 / 3, cy + h}, {cx + r * 2 / 3, cy + h}});
      break;
  }
}

std::wstring RankText(int rank) {
  if (rank == 10) return L"10";
  return std::wstring(1, static_cast<wchar_t>(game::RankChar(rank)));
}

// The solver text with the line breaks the clipboard expects.
std::wstring ClipboardText(const std::string& text) {
  std::wstring result;
  for (char ch : text) {
    if (ch == '\n') result += L'\r';
    result += static_cast<wchar_t>(ch);
  }
  return result;
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* data = GlobalLock(memory)) {
      std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(data));
      GlobalUnlock(memory);
      // The clipboard owns the memory only when SetClipboardData succeeds.
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

// The "Game Number" dialog.
struct GameNumberState {
  int initial = 1;
  int chosen = 0;
};

void SelectWholeNumber(HWND dialog) {
  HWND edit = GetDlgItem(dialog, IDC_NUMBER);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK GameNumberProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<GameNumberState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<GameNumberState*>(lParam);
      SendDlgItemMessageW(dialog, IDC_NUMBER, EM_LIMITTEXT, 16, 0);
      SetDlgItemInt(dialog, IDC_NUMBER, static_cast<UINT>(state->initial), TRUE);
      SelectWholeNumber(dialog);
      return FALSE;  // the focus is set
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          wchar_t buffer[32] = {};
          GetDlgItemTextW(dialog, IDC_NUMBER, buffer, 32);
          std::string text;
          for (const wchar_t* p = buffer; *p; ++p) text += *p < 128 ? static_cast<char>(*p) : '?';
          if (const auto number = game::ParseDealNumber(text)) {
            state->chosen = *number;
            EndDialog(dialog, IDOK);
          } else {
            // The box asks again, holding 0 ready to be typed over.
            SetDlgItemTextW(dialog, IDC_NUMBER, L"0");
            SelectWholeNumber(dialog);
          }
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
      }
      break;
  }
  return FALSE;
}

// The "Game Over" dialog.
struct GameOverState {
  bool selectGame = false;  // in: the box's first state; out: its last
  bool playAgain = false;
};

INT_PTR CALLBACK GameOverProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<GameOverState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<GameOverState*>(lParam);
      CheckDlgButton(dialog, IDC_SELECTGAME, state->selectGame ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;  // the focus goes to Yes, the first control
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDYES:
        case IDNO:
        case IDCANCEL:
          state->playAgain = LOWORD(wParam) == IDYES;
          state->selectGame = IsDlgButtonChecked(dialog, IDC_SELECTGAME) == BST_CHECKED;
          EndDialog(dialog, LOWORD(wParam));
          return TRUE;
      }
      break;
  }
  return FALSE;
}

class FreeCellWindow {
 public:
  explicit FreeCellWindow(HINSTANCE instance)
      : instance_(instance),
        random_(GetTickCount() ^ (GetCurrentProcessId() << 16)),
        winDealMessage_(RegisterWindowMessageW(kWinDealMessageName)) {}

  bool Create(int show) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = StaticProc;
    wc.hInstance = instance_;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAINMENU);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return false;
    hwnd_ = CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, show);
    UpdateWindow(hwnd_);
    return true;
  }

  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self =
          static_cast<FreeCellWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FreeCellWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      // No handler may run on this object once the window is gone.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->OnMessage(message, wParam, lParam);
  }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == winDealMessage_ && winDealMessage_ != 0) {
      WinDealNow();
      return 0;
    }
    switch (message) {
      case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
      case WM_INITMENUPOPUP:
        EnableMenuItem(GetMenu(hwnd_), IDM_RESTART, board_ ? MF_ENABLED : MF_GRAYED);
        EnableMenuItem(GetMenu(hwnd_), IDM_COPY, board_ ? MF_ENABLED : MF_GRAYED);
        return 0;
      case WM_LBUTTONDOWN:
        OnClick({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
      case WM_LBUTTONDBLCLK:
        OnDoubleClick({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
      case kShowGameOverMessage: GameOver(); return 0;
      case WM_PAINT: Paint(); return 0;
      case WM_ERASEBKGND: return 1;  // WM_PAINT covers the whole client area
      case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {320, 260};
        return 0;
      case WM_CLOSE:
        if (ConfirmResign()) DestroyWindow(hwnd_);
        return 0;
      case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
  }

  void OnCommand(int id) {
    switch (id) {
      case IDM_NEWGAME:
        if (ConfirmResign()) StartDeal(RandomDeal(), false);
        break;
      case IDM_SELECTGAME:
        if (ConfirmResign()) SelectGame();
        break;
      case IDM_RESTART:
        if (board_ && ConfirmResign()) StartDeal(dealNumber_, fromSelectGame_);
        break;
      case IDM_EXIT: SendMessageW(hwnd_, WM_CLOSE, 0, 0); break;
      case IDM_COPY:
        if (board_) PutOnClipboard(hwnd_, ClipboardText(board_->SolverText()));
        break;
      case IDM_ABOUT:
        MessageBoxW(hwnd_, L"FreeCell 1.0\nThe FreeCell game that comes with Dealminder.",
                    L"About FreeCell", MB_OK | MB_ICONINFORMATION);
        break;
    }
  }

  int RandomDeal() { return std::uniform_int_distribution<int>(1, kRandomDealMax)(random_); }

  // True when no deal is in progress, or the player gives the current one up.
  bool ConfirmResign() {
    if (!inProgress_) return true;
    return MessageBoxW(hwnd_, kResignQuestion, kTitle,
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) == IDYES;
  }

  void SelectGame() {
    GameNumberState state;
    state.initial = RandomDeal();
    if (DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_GAMENUMBER), hwnd_, GameNumberProc,
                        reinterpret_cast<LPARAM>(&state)) == IDOK) {
      StartDeal(state.chosen, true);
    }
  }

  void StartDeal(int number, bool fromSelectGame) {
    board_ = Board::Deal(number);
    dealNumber_ = number;
    fromSelectGame_ = fromSelectGame;
    inProgress_ = true;
    selected_.reset();
    SetWindowTextW(hwnd_, (L"FreeCell Game #" + std::to_wstring(number)).c_str());
    InvalidateRect(hwnd_, nullptr, FALSE);
  }

  // Every move goes through here, so that a won deal is noticed whichever way
  // its last card went home.
  bool MakeMove(Spot from, Spot to) {
    if (!board_ || !inProgress_ || !board_->Move(from, to)) return false;
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (board_->IsWon()) {
      inProgress_ = false;
      // Shown after this handler returns, over the board in its final state.
      PostMessageW(hwnd_, kShowGameOverMessage, 0, 0);
    }
    return true;
  }

  void GameOver() {
    UpdateWindow(hwnd_);
    GameOverState state;
    state.selectGame = fromSelectGame_;
    DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_GAMEOVER), hwnd_, GameOverProc,
                    reinterpret_cast<LPARAM>(&state));
    if (!state.playAgain) return;
    if (state.selectGame) {
      SelectGame();
    } else {
      StartDeal(RandomDeal(), false);
    }
  }

  void WinDealNow() {
    if (!board_ || !inProgress_) return;
    selected_.reset();
    const auto [from, to] = board_->ArrangeFinalMove();
    MakeMove(from, to);
  }

  Geometry CurrentGeometry() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return Geometry::For(client.right, client.bottom);
  }

  void OnClick(POINT point) {
    if (!board_ || !inProgress_) return;
    const auto spot = CurrentGeometry().HitTest(point);
    if (!selected_) {
      if (spot && board_->MovableCard(*spot)) selected_ = spot;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return;
    }
    const Spot from = *selected_;
    selected_.reset();
    InvalidateRect(hwnd_, nullptr, FALSE);
    if (!spot || *spot == from) return;
    Spot to = *spot;
    // A click on any foundation means the one this card belongs on.
    if (to.area == Area::Foundation && !board_->CanMove(from, to)) {
      if (const auto home = board_->FoundationFor(from)) to = *home;
    }
    if (!MakeMove(from, to)) MessageBeep(MB_ICONWARNING);
  }

  void OnDoubleClick(POINT point) {
    if (!board_ || !inProgress_) return;
    selected_.reset();
    InvalidateRect(hwnd_, nullptr, FALSE);
    const auto spot = CurrentGeometry().HitTest(point);
    if (!spot) return;
    if (const auto home = board_->FoundationFor(*spot)) MakeMove(*spot, *home);
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    const int width = std::max<int>(1, client.right);
    const int height = std::max<int>(1, client.bottom);
    // Drawn off screen first, so that a repaint never flickers.
    MemoryDc dc(CreateCompatibleDC(screen));
    Gdi<HBITMAP> bitmap(CreateCompatibleBitmap(screen, width, height));
    if (dc && bitmap) {
      Selection useBitmap(dc.get(), bitmap.get());
      DrawTable(dc.get(), width, height);
      BitBlt(screen, 0, 0, width, height, dc.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
  }

  void DrawTable(HDC dc, int width, int height) {
    Gdi<HBRUSH> table(CreateSolidBrush(kTableColor));
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, table.get());
    const Geometry g = Geometry::For(width, height);
    Gdi<HFONT> font(CreateFontW(-std::max(8, g.cardWidth / 4), 0, 0, 0, FW_BOLD, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                ANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, L"Arial"));
    Selection useFont(dc, font.get());
    SetBkMode(dc, TRANSPARENT);

    for (int i = 0; i < 8; ++i) {
      const RECT slot = g.TopSlot(i);
      DrawSlot(dc, slot);
      std::optional<Card> card;
      if (board_) card = i < 4 ? board_->FreeCell(i) : board_->FoundationTop(i - 4);
      if (card) {
        DrawCard(dc, g, slot, *card, selected_ == Spot{Area::FreeCell, i} && i < 4);
      }
    }
    if (!board_) return;
    for (int c = 0; c < game::kColumns; ++c) {
      const auto& column = board_->Column(c);
      for (size_t k = 0; k < column.size(); ++k) {
        const bool selected = selected_ == Spot{Area::Column, c} && k + 1 == column.size();
        DrawCard(dc, g, g.ColumnCard(c, k, column.size()), column[k], selected);
      }
    }
  }

  static void DrawSlot(HDC dc, const RECT& r) {
    Gdi<HPEN> pen(CreatePen(PS_SOLID, 1, kSlotColor));
    Selection usePen(dc, pen.get());
    Selection useBrush(dc, GetStockObject(NULL_BRUSH));
    const int round = std::max(2, static_cast<int>(r.right - r.left) / 10);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, round, round);
  }

  static void DrawCard(HDC dc, const Geometry& g, const RECT& r, Card card, bool selected) {
    {
      Gdi<HBRUSH> face(CreateSolidBrush(selected ? kSelectedColor : kCardColor));
      Gdi<HPEN> edge(CreatePen(PS_SOLID, 1, kBlackColor));
      Selection useBrush(dc, face.get());
      Selection usePen(dc, edge.get());
      const int round = std::max(2, g.cardWidth / 10);
      RoundRect(dc, r.left, r.top, r.right, r.bottom, round, round);
    }
    const int pad = std::max(2, g.cardWidth / 16);
    SetTextColor(dc, game::IsRed(card.suit) ? kRedColor : kBlackColor);
    const std::wstring rank = RankText(card.rank);
    TextOutW(dc, r.left + pad, r.top + pad / 2, rank.c_str(), static_cast<int>(rank.size()));
    SIZE extent = {};
    GetTextExtentPoint32W(dc, rank.c_str(), static_cast<int>(rank.size()), &extent);
    // The small sign beside the rank stays visible when the next card covers the rest.
    const int small = std::max(4, g.cardWidth / 5);
    DrawSuit(dc, card.suit, r.left + pad + extent.cx + pad + small / 2,
             r.top + pad / 2 + extent.cy / 2, small);
    const int big = g.cardWidth / 2;
    DrawSuit(dc, card.suit, (r.left + r.right) / 2, r.top + (r.bottom - r.top) * 3 / 5, big);
  }

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  std::mt19937 random_;
  UINT winDealMessage_;
  std::optional<Board> board_;
  int dealNumber_ = 0;
  bool fromSelectGame_ = false;
  bool inProgress_ = false;
  std::optional<Spot> selected_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES;
  InitCommonControlsEx(&controls);
  FreeCellWindow window(instance);
  if (!window.Create(show)) return 1;
  HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(window.Handle(), accelerators, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return static_cast<int>(msg.wParam);
}
