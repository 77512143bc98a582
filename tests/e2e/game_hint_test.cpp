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

TEST(GameHint, CtrlHAndEnterAloneWinDeal617) {
  GameProcess game;
  ASSERT_TRUE(game.Ready());
  ASSERT_TRUE(game.Deal(617));
  EXPECT_TRUE(game.WaitForStatus(L"This deal can be won."));
  // Each hint shows before Enter plays it; at most one move per card and
  // then some for run moves split through the free cells.
  int hints = 0;
  for (; hints < 200 && !game.Find(L"Game Over"); ++hints) {
    PressKey('H', false, false, true);  // Ctrl+H
    ASSERT_TRUE(WaitFor([&] {
      return game.Status().starts_with(L"Hint: ") || game.Find(L"Game Over") != nullptr;
    })) << "hint "
        << hints << ": " << game.Status();
    if (game.Find(L"Game Over")) break;
    const std::wstring hint = game.Status();
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return game.Status() != hint || game.Find(L"Game Over"); }))
        << "Enter did not play " << hint;
  }
  HWND over = game.WaitFor(L"Game Over");
  ASSERT_NE(over, nullptr) << "after " << hints << " hints: " << game.Status();
  EXPECT_NE(FindControl(over, L"Congratulations, you win!"), nullptr);
}

TEST(GameHint, Deal11982CannotBeWon) {
  GameProcess game;
  ASSERT_TRUE(game.Ready());
  ASSERT_TRUE(game.Deal(11982));
  EXPECT_TRUE(game.WaitForStatus(L"This deal cannot be won.")) << game.Status();
  PressKey('H', false, false, true);  // Ctrl+H
  EXPECT_TRUE(game.WaitForStatus(L"No hint: this position cannot be won.")) << game.Status();
}

// Deal 739671 can be won, but the automatic search stops at its cap: the
// line says it could not tell, and Ctrl+H's longer search finds the win and
// shows its hint. (The rules of the longer search, Esc and the texts before
// an answer are tested against fakes in game_session_solver_test.cpp.)
TEST(GameHint, Deal739671CouldNotTellUntilTheLongerSearch) {
  GameProcess game;
  ASSERT_TRUE(game.Ready());
  ASSERT_TRUE(game.Deal(739671));
  EXPECT_TRUE(WaitFor(
      [&] {
        return game.Status() ==
               L"The solver could not tell whether this deal can be won. Press Ctrl+H to search "
               L"longer.";
      },
      60s))
      << game.Status();
  PressKey('H', false, false, true);  // Ctrl+H
  EXPECT_TRUE(WaitFor([&] {
    const std::wstring status = game.Status();
    return status == L"Searching longer\u2026 Esc stops it." || status.starts_with(L"Hint: ");
  })) << game.Status();
  EXPECT_TRUE(WaitFor([&] { return game.Status().starts_with(L"Hint: "); }, 120s)) << game.Status();
}

// Deal 1 with three cards of the first column in the free cells can still
// be won; 9C into the last free cell loses it (every single-card line was
// searched), and 6S onto the first column keeps it lost.
TEST(GameHint, LosingMoveSaysHowManyUndosGoBack) {
  GameProcess game;
  ASSERT_TRUE(game.Ready());
  ASSERT_TRUE(game.Deal(1));
  TypeText(L"101010");
  EXPECT_TRUE(game.WaitForStatus(L"This position can be won.")) << game.Status();
  TypeText(L"2d");
  EXPECT_TRUE(
      game.WaitForStatus(L"This position cannot be won. Undo 1 move to get back to one that can."))
      << game.Status();
  TypeText(L"61");
  EXPECT_TRUE(
      game.WaitForStatus(L"This position cannot be won. Undo 2 moves to get back to one that can."))
      << game.Status();
  PressKey(VK_F10);
  EXPECT_TRUE(
      game.WaitForStatus(L"This position cannot be won. Undo 1 move to get back to one that can."))
      << game.Status();
  PressKey(VK_F10);
  EXPECT_TRUE(game.WaitForStatus(L"This position can be won.")) << game.Status();
}

}  // namespace
}  // namespace e2e
