/*
 * Builds the help windows' wording from string literals and hands it out as finished strings. Page
 * joins a list of lines into one string, and the three accessors each keep their result in a
 * function-local static, so the joining happens on the first call and later calls return the same
 * objects. Callers get const references that stay valid until the program ends. The windows in
 * help_win.cpp measure these strings to size themselves, so a longer line or an extra one here can
 * make a window bigger.
 */
#include "windows/help/help_texts.h"

#include <initializer_list>
#include <string_view>

namespace dlm {

namespace {

// Kept line by line as written, blanks included: a line's trailing blank or
// the two blanks after a full stop are part of the text.
std::string Page(std::initializer_list<std::string_view> lines) {
  // An empty list would give an empty string, without even one carriage return. The result owns
  // its characters, so it does not depend on the list, whose array is gone once the calling
  // expression ends.
  std::string text;
  for (std::string_view line : lines) {
    // An empty line adds nothing here and so leaves just its carriage return, which is how the
    // pages get their blank lines.
    text += line;
    // Added after each line rather than between lines, so a page of n lines holds n returns:
    // {"ab", "", "c"} becomes "ab\r\rc\r", six characters.
    text += '\r';
  }
  return text;
}

}  // namespace

// The array size is part of the return type. A fifth Page would not compile until the 4 is changed
// here and in the header, but a removed one would compile and leave an empty string at the last
// position. The button names, Alt letters and the range 1 - 32000 are typed out in the text and
// not taken from the controls or from MaxGame, so a change to those has to be repeated here by
// hand.
const std::array<std::string, 4>& MainHelpPages() {
  // Built when first asked for, not at program start, so no other static object's construction can
  // run ahead of it. The language makes this first construction happen once even if two threads
  // arrive together.
  static const std::array<std::string, 4> pages{
      Page({
          "Dealminder provides a convenient method of playing Microsoft",
          "FreeCell games in numerical sequence.  If you are unable to solve",
          "a game, you may easily add that game to a list of skipped games ",
          "in Dealminder, and play that game again at a later time.",
          "",
          "Microsoft FreeCell is piggy-backed onto Dealminder.",
          "Nothing you do in FreeCell affects Dealminder, but",
          "some things you do in Dealminder affect FreeCell.",
          "",
          "Open, Minimize, Restore, or Close Dealminder,",
          "and FreeCell is changed to the same state.",
          "",
          "Update the Game number in Dealminder and control is",
          "transferred back to FreeCell where that game is displayed.",
          "",
          "When Dealminder is opened or the Player is changed, FreeCell",
          "is opened or updated to the current game for the current player.",
      }),
      Page({
          "In order to ensure that Microsoft FreeCell interfaces properly with",
          "Dealminder, when you complete a FreeCell game, make sure",
          "that the Select game box is checked in the Game Over dialog box.",
          "Then simply switch to Dealminder and click the Next button.",
          "",
          "There is no need to click the Yes button in the Game Over dialog",
          "box.  If you do, and the Game Number dialog box appears, you",
          "may still switch to Dealminder and click the Next button.",
          "Even if you click the No button in the Game Over dialog box, you",
          "may still switch to Dealminder and click the Next button.",
          "Dealminder will close the appropriate FreeCell dialog box",
          "and update the FreeCell display to the next game in sequence.",
          "",
          "If you are unable to solve a game and wish to proceed to",
          "the next game, simply switch to Dealminder and click ",
          "the Skip button.  Dealminder will add the current ",
          "Game number to the list of Skipped Games, increment the ",
          "current Game number, and display that game in FreeCell.",
      }),
      Page({
          "Click the:",
          "* Player button to change the player, or to add,",
          "   remove, or edit a player name or password.",
          "* Next button to increment the Game number by one.",
          "* Skip button to add the Game number to the Skipped",
          "   Games list and increment the Game number by one.",
          "* Restart button to restart the current FreeCell game.",
          "* Help button to open this help screen.",
          "* About button to open the splash screen.",
          "* Play button to play the game number displayed",
          "   in the Skipped Games combo box.",
          "* Add button to add specific games to the Skipped Games list.",
          "* Delete button to delete the game number displayed",
          "   in the Skipped Games combo box.",
          "",
          "Holding down Alt while pressing P, N, S, R, H, B, Y, A, or D",
          "is equivalent to clicking the above nine buttons.",
      }),
      Page({
          "Tabbing to any of these buttons and pressing Enter or",
          "Spacebar is equivalent to clicking the corresponding button.",
          "",
          "Change the Game number and press Enter or leave the Game text",
          "box to update FreeCell to the specified game.  Any text typed in the",
          "game box is converted to an integer and then limited to the range",
          "1 - 32000.",
          "",
          "You may enter the Game text box (or Skipped Games combo box)",
          " by clicking on it, tabbing to it, or pressing Alt + G (or Alt + K).",
          "",
          "All changes to player names, passwords, current game numbers,",
          "or skipped game numbers are immediately written to disk.",
          "",
          "See the Guide.wri file for additional information.",
      }),
  };
  return pages;
}

// These lines are shorter than the main help's because their window is narrower, 3975 against 5400
// twips. The label does not wrap, so each literal is one line on the screen and the longest one
// decides the width needed. Both pages close with an empty line, so their strings end in two
// carriage returns and the measured text includes that blank.
const std::array<std::string, 2>& PlayerSelectionHelpPages() {
  static const std::array<std::string, 2> pages{
      Page({
          "Certain fields and buttons are disabled depending",
          "on the selected player and the contents of the",
          "password fields.  This is done to prevent you from",
          "doing something that is either forbidden or not",
          "required.",
          "",
          "You are not permitted to set a password for, edit,",
          "or remove Anonymous.",
          "",
          "You are not permitted to change a password for,",
          "edit, or remove any player who has a password until",
          "you supply the Current Password for that player.",
          "",
          "There is no need to enter a Current Password for a",
          "player who does not have a password.",
          "",
      }),
      Page({
          "You may not return to the Dealminder screen",
          "until you supply the Current Password for a player",
          "who has a password.",
          "",
          "If you enter a New Password, you must clear the",
          "field or Confirm it before you may perform any",
          "other operation except access this Help screen.",
          "",
          "You may not Confirm a New Password which is",
          "empty.",
          "",
          "To remove the Current Password, enter a single",
          "space in the New Password and Confirm New",
          "Password fields.",
          "",
          "As soon as you enter the correct Current Password",
          "or Confirm New Password, the focus will jump to the",
          "OK button.",
          "",
      }),
  };
  return pages;
}

// One string instead of an array, as this window has no page buttons. AddSkipsHelpWindow takes the
// address of the result to make a span of one page, so this has to stay a reference to a lasting
// string and not become a returned copy.
const std::string& AddSkipsHelpText() {
  // The text names the Add and Done buttons and the Skipped Game box as add_skips_win.cpp captions
  // them; renaming a control there means editing these lines too.
  static const std::string text = Page({
      "Enter a game number in the Skipped Game text",
      "box and then click the Add button to add that",
      "game number to the list of skipped games in the",
      "Skipped Games combo box list on the main screen.",
      "",
      "Repeat the above procedure",
      "for additional skipped games.",
      "",
      "Click the Done button when you are finished",
      "adding skipped games to the list.",
  });
  return text;
}

}  // namespace dlm
