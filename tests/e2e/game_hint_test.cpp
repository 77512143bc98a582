// Our game's hint and verdict seen from outside: a deal won by Ctrl+H and
// Enter alone, the deal that cannot be won, and the Undos back from a losing
// move. The solver answers on a thread of its own, so each check waits for
// the status line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/driver.h"

namespace e2e {
namespace {

constexpr wchar_t kGameClass[] = L"DealminderFreeCell";

// Starts our game and deals `deal` through "Game Number"; its main window.
HWND StartDeal(Session& session, int deal) {
  if (!session.StartFreeCell()) return nullptr;
  HWND game = FindWindowW(kGameClass, nullptr);
  if (!game || !BringToFront(game)) return nullptr;
  PressKey(VK_F3);
  HWND dialog = WaitForTopWindow(L"Game Number");
  if (!dialog || !BringToFront(dialog)) return nullptr;
  TypeText(std::to_wstring(deal));
  PressKey(VK_RETURN);
  if (!WaitForShownDeal(deal)) return nullptr;
  return BringToFront(game) ? game : nullptr;
}

TEST(GameHint, CtrlHAndEnterAloneWinDeal617) {
  Session session;
  HWND game = StartDeal(session, 617);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(WaitForGameStatus(game, L"This deal can be won."));
  // Each hint shows before Enter plays it; at most one move per card and
  // then some for run moves split through the free cells.
  int hints = 0;
  for (; hints < 200 && !FindTopWindow(L"Game Over"); ++hints) {
    PressKey('H', false, false, true);  // Ctrl+H
    ASSERT_TRUE(WaitFor([&] {
      return GameStatus(game).starts_with(L"Hint: ") || FindTopWindow(L"Game Over") != nullptr;
    })) << "hint "
        << hints << ": " << GameStatus(game);
    if (FindTopWindow(L"Game Over")) break;
    const std::wstring hint = GameStatus(game);
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return GameStatus(game) != hint || FindTopWindow(L"Game Over"); }))
        << "Enter did not play " << hint;
  }
  HWND over = WaitForTopWindow(L"Game Over");
  ASSERT_NE(over, nullptr) << "after " << hints << " hints: " << GameStatus(game);
  EXPECT_NE(FindControl(over, L"Congratulations, you win!"), nullptr);
}

TEST(GameHint, Deal11982CannotBeWon) {
  Session session;
  HWND game = StartDeal(session, 11982);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(WaitForGameStatus(game, L"This deal cannot be won.")) << GameStatus(game);
  PressKey('H', false, false, true);  // Ctrl+H
  EXPECT_TRUE(WaitForGameStatus(game, L"No hint: this position cannot be won."))
      << GameStatus(game);
}

// Deal 739671 can be won, but the automatic search stops at its cap: the
// line says it could not tell, and Ctrl+H's longer search finds the win and
// shows its hint. (The rules of the longer search, Esc and the texts before
// an answer are tested against fakes in game_session_solver_test.cpp.)
TEST(GameHint, Deal739671CouldNotTellUntilTheLongerSearch) {
  Session session;
  HWND game = StartDeal(session, 739671);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(WaitForGameStatus(game,
                                L"The solver could not tell whether this deal can be won. Press "
                                L"Ctrl+H to search longer.",
                                60s))
      << GameStatus(game);
  PressKey('H', false, false, true);  // Ctrl+H
  EXPECT_TRUE(WaitFor([&] {
    const std::wstring status = GameStatus(game);
    return status == L"Searching longer\u2026 Esc stops it." || status.starts_with(L"Hint: ");
  })) << GameStatus(game);
  EXPECT_TRUE(WaitFor([&] { return GameStatus(game).starts_with(L"Hint: "); }, 120s))
      << GameStatus(game);
}

// Deal 1 with three cards of the first column in the free cells can still
// be won; 9C into the last free cell loses it (every single-card line was
// searched), and 6S onto the first column keeps it lost.
TEST(GameHint, LosingMoveSaysHowManyUndosGoBack) {
  Session session;
  HWND game = StartDeal(session, 1);
  ASSERT_NE(game, nullptr);
  TypeText(L"101010");
  EXPECT_TRUE(WaitForGameStatus(game, L"This position can be won.")) << GameStatus(game);
  TypeText(L"2d");
  EXPECT_TRUE(WaitForGameStatus(
      game, L"This position cannot be won. Undo 1 move to get back to one that can."))
      << GameStatus(game);
  TypeText(L"61");
  EXPECT_TRUE(WaitForGameStatus(
      game, L"This position cannot be won. Undo 2 moves to get back to one that can."))
      << GameStatus(game);
  PressKey(VK_F10);
  EXPECT_TRUE(WaitForGameStatus(
      game, L"This position cannot be won. Undo 1 move to get back to one that can."))
      << GameStatus(game);
  PressKey(VK_F10);
  EXPECT_TRUE(WaitForGameStatus(game, L"This position can be won.")) << GameStatus(game);
}

}  // namespace
}  // namespace e2e
