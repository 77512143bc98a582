// freecell.exe: our FreeCell game, which Dealminder drives through its window
// titles and keys just as it would drive the classic game.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>

#include "board.h"
#include "choice.h"
#include "options.h"
#include "play.h"
#include "resource.h"
#include "statistics.h"

namespace {

using game::Area;
using game::Board;
using game::Card;
using game::Spot;
using game::Suit;
using ChoiceKind = game::ChoiceResult::Kind;

constexpr wchar_t kClassName[] = L"DealminderFreeCell";
constexpr wchar_t kTitle[] = L"FreeCell";
constexpr wchar_t kResignQuestion[] = L"Do you want to resign this game?";
// Name of the message that wins the current deal at once (see README.md).
constexpr wchar_t kWinDealMessageName[] = L"FreeCell.WinCurrentDeal";
// New Game and the Game Number box pick among the classic game's first deals.
constexpr int kRandomDealMax = 32000;
constexpr UINT kShowGameOverMessage = WM_APP + 1;
// Where the statistics and options are kept, per Windows user.
constexpr wchar_t kSettingsKey[] = L"Software\\Dealminder\\FreeCell";
constexpr wchar_t kNoMoveLeft[] = L"No legal move is left. Undo (F10) or restart the game.";
constexpr wchar_t kChooseTarget[] = L" chosen: now choose where it goes (Esc drops it).";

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

  // The position in a column of `count` cards of the card under `p`: the
  // lowest-lying card whose face holds the point. None below the column.
  std::optional<size_t> CardAt(int column, size_t count, POINT p) const {
    for (size_t k = count; k-- > 0;) {
      const RECT r = ColumnCard(column, k, count);
      if (p.y >= r.top && p.y < r.bottom) return k;
    }
    return {};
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

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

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

// The statistics and options under kSettingsKey, as 32-bit values.
class Settings {
 public:
  Settings() {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
    }
  }
  ~Settings() {
    if (key_) RegCloseKey(key_);
  }
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Anything but a 4-byte REG_DWORD counts as no value.
  game::ValueReader Reader() const {
    return [this](std::string_view name) -> std::optional<uint32_t> {
      if (!key_) return {};
      DWORD type = 0;
      DWORD value = 0;
      DWORD size = sizeof value;
      const std::wstring wide(name.begin(), name.end());
      if (RegQueryValueExW(key_, wide.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) != ERROR_SUCCESS ||
          type != REG_DWORD || size != sizeof value) {
        return {};
      }
      return value;
    };
  }

  game::ValueWriter Writer() const {
    return [this](std::string_view name, uint32_t value) {
      if (!key_) return;
      const DWORD data = value;
      const std::wstring wide(name.begin(), name.end());
      RegSetValueExW(key_, wide.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                     sizeof data);
    };
  }

 private:
  HKEY key_ = nullptr;
};

// The "FreeCell Statistics" dialog; Clear empties the statistics at once.
struct StatisticsState {
  game::Statistics* statistics = nullptr;
  bool cleared = false;
};

void ShowStatisticsLines(HWND dialog, const game::Statistics& statistics) {
  const game::StatisticsLines lines = game::LinesOf(statistics);
  SetDlgItemTextW(dialog, IDC_SESSION, Widen(lines.session).c_str());
  SetDlgItemTextW(dialog, IDC_TOTAL, Widen(lines.total).c_str());
  SetDlgItemTextW(dialog, IDC_WINSTREAK, Widen(lines.wins).c_str());
  SetDlgItemTextW(dialog, IDC_LOSSSTREAK, Widen(lines.losses).c_str());
  SetDlgItemTextW(dialog, IDC_CURRENT, Widen(lines.current).c_str());
}

INT_PTR CALLBACK StatisticsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<StatisticsState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      state = reinterpret_cast<StatisticsState*>(lParam);
      ShowStatisticsLines(dialog, *state->statistics);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_CLEAR:
          state->statistics->Clear();
          state->cleared = true;
          ShowStatisticsLines(dialog, *state->statistics);
          return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
      }
      break;
  }
  return FALSE;
}

// The "FreeCell Options" dialog.
INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* options = reinterpret_cast<game::Options*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      options = reinterpret_cast<game::Options*>(lParam);
      CheckDlgButton(dialog, IDC_MESSAGES, options->refusalMessages ? BST_CHECKED : BST_UNCHECKED);
      CheckRadioButton(dialog, IDC_DOUBLECLICKHOME, IDC_DOUBLECLICKCELL,
                       options->doubleClickToFreeCell ? IDC_DOUBLECLICKCELL : IDC_DOUBLECLICKHOME);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          options->refusalMessages = IsDlgButtonChecked(dialog, IDC_MESSAGES) == BST_CHECKED;
          options->doubleClickToFreeCell =
              IsDlgButtonChecked(dialog, IDC_DOUBLECLICKCELL) == BST_CHECKED;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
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
        winDealMessage_(RegisterWindowMessageW(kWinDealMessageName)),
        statistics_(game::ReadTotals(settings_.Reader())),
        options_(game::ReadOptions(settings_.Reader())) {}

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
    hwnd_ =
        CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                        CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, show);
    UpdateWindow(hwnd_);
    return true;
  }

  HWND Handle() const { return hwnd_; }

 private:
  // A card pressed with the mouse, which a drag takes along.
  struct Press {
    Spot from;
    POINT point;  // where the button went down
    POINT grab;   // from the first dragged card's top left corner to the pointer
    int cards;    // the cards a drag takes: from the pressed one to the exposed one
  };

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

  static POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == winDealMessage_ && winDealMessage_ != 0) {
      WinDealNow();
      return 0;
    }
    switch (message) {
      case WM_CREATE:
        status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                  hwnd_, nullptr, instance_, nullptr);
        return 0;
      case WM_SIZE:
        if (status_) SendMessageW(status_, WM_SIZE, 0, 0);
        return 0;
      case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
      case WM_INITMENUPOPUP: {
        const bool playing = play_ && inProgress_;
        EnableMenuItem(GetMenu(hwnd_), IDM_RESTART, play_ ? MF_ENABLED : MF_GRAYED);
        EnableMenuItem(GetMenu(hwnd_), IDM_COPY, play_ ? MF_ENABLED : MF_GRAYED);
        EnableMenuItem(GetMenu(hwnd_), IDM_UNDO,
                       playing && play_->CanUndo() ? MF_ENABLED : MF_GRAYED);
        return 0;
      }
      case WM_CHAR: OnChar(static_cast<wchar_t>(wParam)); return 0;
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) DropChoice();
        return 0;
      case WM_SYSKEYUP:
        // F10 is Undo here, not the key that opens the menu bar.
        if (wParam == VK_F10) return 0;
        break;
      case WM_LBUTTONDOWN: OnButtonDown(PointOf(lParam)); return 0;
      case WM_MOUSEMOVE: OnMouseMove(PointOf(lParam), wParam); return 0;
      case WM_LBUTTONUP: OnButtonUp(PointOf(lParam)); return 0;
      case WM_CAPTURECHANGED:
        if (press_) {
          press_.reset();
          dragging_ = false;
          Redraw();
        }
        return 0;
      case WM_LBUTTONDBLCLK: OnDoubleClick(PointOf(lParam)); return 0;
      case kShowGameOverMessage: GameOver(); return 0;
      case WM_PAINT: Paint(); return 0;
      case WM_ERASEBKGND: return 1;  // WM_PAINT covers the whole table
      case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {320, 280};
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
        if (play_ && ConfirmResign()) StartDeal(play_->DealNumber(), fromSelectGame_);
        break;
      case IDM_UNDO: Undo(); break;
      case IDM_STATISTICS: ShowStatistics(); break;
      case IDM_OPTIONS: ShowOptions(); break;
      case IDM_EXIT: SendMessageW(hwnd_, WM_CLOSE, 0, 0); break;
      case IDM_COPY:
        if (play_) PutOnClipboard(hwnd_, ClipboardText(play_->Position().SolverText()));
        break;
      case IDM_ABOUT:
        MessageBoxW(hwnd_, L"FreeCell 1.0\nThe FreeCell game that comes with Dealminder.",
                    L"About FreeCell", MB_OK | MB_ICONINFORMATION);
        break;
    }
  }

  int RandomDeal() { return std::uniform_int_distribution<int>(1, kRandomDealMax)(random_); }

  // True when no deal is in progress, or the player gives the current one
  // up, which counts as a lost deal.
  bool ConfirmResign() {
    if (!inProgress_) return true;
    if (MessageBoxW(hwnd_, kResignQuestion, kTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) !=
        IDYES) {
      return false;
    }
    // Counted at once: a Game Number box cancelled after this leaves the deal
    // in progress, and a second resign of the same deal is not counted again.
    if (statistics_.CountLoss(play_->DealNumber())) SaveStatistics();
    return true;
  }

  void SaveStatistics() { game::WriteTotals(statistics_.Total(), settings_.Writer()); }

  void SelectGame() {
    GameNumberState state;
    state.initial = RandomDeal();
    if (DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_GAMENUMBER), hwnd_, GameNumberProc,
                        reinterpret_cast<LPARAM>(&state)) == IDOK) {
      StartDeal(state.chosen, true);
    }
  }

  void StartDeal(int number, bool fromSelectGame) {
    play_.emplace(number);
    fromSelectGame_ = fromSelectGame;
    inProgress_ = true;
    ForgetPress();
    choice_.Drop();
    SetWindowTextW(hwnd_, (L"FreeCell Game #" + std::to_wstring(number)).c_str());
    SetStatus(L"");
    Redraw();
  }

  void ShowStatistics() {
    StatisticsState state;
    state.statistics = &statistics_;
    DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_STATISTICS), hwnd_, StatisticsProc,
                    reinterpret_cast<LPARAM>(&state));
    if (state.cleared) SaveStatistics();
  }

  void ShowOptions() {
    game::Options chosen = options_;
    if (DialogBoxParamW(instance_, MAKEINTRESOURCEW(IDD_OPTIONS), hwnd_, OptionsProc,
                        reinterpret_cast<LPARAM>(&chosen)) != IDOK) {
      return;
    }
    options_ = chosen;
    game::WriteOptions(options_, settings_.Writer());
    if (!options_.refusalMessages) SetStatus(L"");
  }

  void SetStatus(const std::wstring& text) {
    if (status_) SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }

  void Redraw() { InvalidateRect(hwnd_, nullptr, FALSE); }

  void Refuse(const std::string& why) {
    MessageBeep(MB_ICONWARNING);
    if (options_.refusalMessages) {
      SetStatus(Widen(why));
    } else {
      ShowPositionStatus();
    }
  }

  // What the status line says about the position itself.
  void ShowPositionStatus() {
    SetStatus(play_ && inProgress_ && play_->IsStuck() ? kNoMoveLeft : L"");
  }

  // Every move goes through here, so that a won deal is noticed whichever way
  // its last card went home.
  bool MakeMove(Spot from, Spot to, int maxCards = game::kDeckSize) {
    if (!play_ || !inProgress_) return false;
    const game::MoveResult result = play_->Move(from, to, maxCards);
    Redraw();
    if (!result.made) {
      Refuse(result.why);
      return false;
    }
    if (play_->IsWon()) {
      inProgress_ = false;
      SetStatus(L"");
      if (statistics_.CountWin(play_->DealNumber())) SaveStatistics();
      // Shown after this handler returns, over the board in its final state.
      PostMessageW(hwnd_, kShowGameOverMessage, 0, 0);
      return true;
    }
    ShowPositionStatus();
    return true;
  }

  void Undo() {
    if (!play_ || !inProgress_ || !play_->Undo()) {
      MessageBeep(MB_ICONWARNING);
      return;
    }
    ForgetPress();
    choice_.Drop();
    ShowPositionStatus();
    Redraw();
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
    if (!play_ || !inProgress_) return;
    ForgetPress();
    choice_.Drop();
    const auto [from, to] = play_->ArrangeFinalMove();
    MakeMove(from, to);
  }

  // The outcome of a key or click that chose a source or a target.
  void Follow(const game::ChoiceResult& result, int maxCards = game::kDeckSize) {
    Redraw();
    switch (result.kind) {
      case ChoiceKind::Selected:
        if (const auto card = play_->Position().MovableCard(result.from)) {
          SetStatus(Widen(game::CardText(*card)) + kChooseTarget);
        }
        break;
      case ChoiceKind::Dropped: ShowPositionStatus(); break;
      case ChoiceKind::Move: MakeMove(result.from, result.to, maxCards); break;
      case ChoiceKind::Refused: Refuse(result.why); break;
    }
  }

  void DropChoice() {
    if (!choice_.Selected()) return;
    choice_.Drop();
    ForgetPress();
    ShowPositionStatus();
    Redraw();
  }

  void ForgetPress() {
    const bool captured = press_.has_value();
    press_.reset();
    dragging_ = false;
    if (captured) ReleaseCapture();
  }

  void OnChar(wchar_t ch) {
    if (!play_ || !inProgress_ || ch > 127 || press_) return;
    const auto aim = game::AimForKey(static_cast<char>(ch));
    if (aim) Follow(choice_.Pick(*aim, play_->Position()));
  }

  // The height of the table: the client area above the status line.
  RECT TableRect() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    if (status_ && IsWindowVisible(status_)) {
      RECT bar;
      GetWindowRect(status_, &bar);
      client.bottom = std::max<LONG>(1, client.bottom - (bar.bottom - bar.top));
    }
    return client;
  }

  Geometry CurrentGeometry() const {
    const RECT table = TableRect();
    return Geometry::For(table.right, table.bottom);
  }

  void OnButtonDown(POINT point) {
    if (!play_ || !inProgress_) return;
    const Geometry g = CurrentGeometry();
    const auto spot = g.HitTest(point);
    const Board& board = play_->Position();
    if (choice_.Selected()) {
      // The second click of click and click names the target.
      if (spot) {
        Follow(choice_.Pick({game::Aim::Kind::Place, *spot}, board));
      } else {
        DropChoice();
      }
      return;
    }
    if (!spot || !board.MovableCard(*spot)) return;
    Follow(choice_.Pick({game::Aim::Kind::Place, *spot}, board));
    Press press{*spot, point, {}, 1};
    RECT first = g.TopSlot(spot->index);
    if (spot->area == Area::Column) {
      const auto& column = board.Column(spot->index);
      const size_t count = column.size();
      const int run = board.RunLength(spot->index);
      const size_t at = g.CardAt(spot->index, count, point).value_or(count - 1);
      press.cards = std::clamp(static_cast<int>(count - at), 1, run);
      first = g.ColumnCard(spot->index, count - press.cards, count);
    }
    press.grab = {point.x - first.left, point.y - first.top};
    press_ = press;
    dragPoint_ = point;
    SetCapture(hwnd_);
  }

  void OnMouseMove(POINT point, WPARAM keys) {
    if (!press_ || !(keys & MK_LBUTTON)) return;
    if (!dragging_ && std::abs(point.x - press_->point.x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(point.y - press_->point.y) <= GetSystemMetrics(SM_CYDRAG)) {
      return;
    }
    dragging_ = true;
    dragPoint_ = point;
    Redraw();
  }

  void OnButtonUp(POINT point) {
    if (!press_) return;
    const Press press = *press_;
    const bool dragged = dragging_;
    ForgetPress();
    // Without a drag this was a click: the card stays chosen for the next one.
    if (!dragged || !play_ || !inProgress_) return;
    Redraw();
    const auto spot = CurrentGeometry().HitTest(point);
    if (!spot || *spot == press.from) {
      DropChoice();
      return;
    }
    Follow(choice_.Pick({game::Aim::Kind::Place, *spot}, play_->Position()), press.cards);
  }

  void OnDoubleClick(POINT point) {
    if (!play_ || !inProgress_) return;
    ForgetPress();
    choice_.Drop();
    Redraw();
    const auto spot = CurrentGeometry().HitTest(point);
    const Board& board = play_->Position();
    if (!spot || !board.MovableCard(*spot)) return;
    const auto aim = options_.doubleClickToFreeCell && spot->area == Area::Column
                         ? game::Aim::Kind::EmptyFreeCell
                         : game::Aim::Kind::Home;
    Follow(choice_.Pick({game::Aim::Kind::Place, *spot}, board), game::kDeckSize);
    Follow(choice_.Pick({aim, {}}, board));
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC screen = BeginPaint(hwnd_, &ps);
    const RECT table = TableRect();
    const int width = std::max<int>(1, table.right);
    const int height = std::max<int>(1, table.bottom);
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

    const auto selected = choice_.Selected();
    // Dragged cards are drawn under the pointer, not in their place.
    const Press* drag = dragging_ && press_ ? &*press_ : nullptr;
    for (int i = 0; i < 8; ++i) {
      const RECT slot = g.TopSlot(i);
      DrawSlot(dc, slot);
      std::optional<Card> card;
      if (play_)
        card = i < 4 ? play_->Position().FreeCell(i) : play_->Position().FoundationTop(i - 4);
      if (drag && drag->from == Spot{Area::FreeCell, i}) card.reset();
      if (card) DrawCard(dc, g, slot, *card, i < 4 && selected == Spot{Area::FreeCell, i});
    }
    if (!play_) return;
    const Board& board = play_->Position();
    for (int c = 0; c < game::kColumns; ++c) {
      const auto& column = board.Column(c);
      size_t shown = column.size();
      if (drag && drag->from == Spot{Area::Column, c})
        shown -= std::min<size_t>(shown, drag->cards);
      for (size_t k = 0; k < shown; ++k) {
        const bool chosen = !drag && selected == Spot{Area::Column, c} && k + 1 == column.size();
        DrawCard(dc, g, g.ColumnCard(c, k, column.size()), column[k], chosen);
      }
    }
    if (drag) DrawDragged(dc, g, board, *drag);
  }

  void DrawDragged(HDC dc, const Geometry& g, const Board& board, const Press& drag) const {
    std::vector<Card> cards;
    if (drag.from.area == Area::FreeCell) {
      if (const auto card = board.FreeCell(drag.from.index)) cards.push_back(*card);
    } else {
      const auto& column = board.Column(drag.from.index);
      cards.assign(column.end() - std::min<size_t>(column.size(), drag.cards), column.end());
    }
    const int left = dragPoint_.x - drag.grab.x;
    const int top = dragPoint_.y - drag.grab.y;
    for (size_t k = 0; k < cards.size(); ++k) {
      const int y = top + static_cast<int>(k) * g.Step(1);
      DrawCard(dc, g, {left, y, left + g.cardWidth, y + g.cardHeight}, cards[k], true);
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
  HWND status_ = nullptr;
  std::mt19937 random_;
  UINT winDealMessage_;
  Settings settings_;
  game::Statistics statistics_;
  game::Options options_;
  std::optional<game::Play> play_;
  bool fromSelectGame_ = false;
  bool inProgress_ = false;
  game::Choice choice_;
  std::optional<Press> press_;
  bool dragging_ = false;
  POINT dragPoint_ = {};
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls = {};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES;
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
