#include "windows/main/dealminder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/data_file.h"
#include "data/leading_number.h"
#include "desk/desk_services.h"
#include "freecell/freecell_control.h"
#include "windows/main/skip_list.h"

namespace dlm {

int16_t GameNumberFromText(const std::string& text, int16_t maxGame) {
  return HeldToDeals(LeadingWholeNumber(text), maxGame);
}

std::string DecimalText(int64_t number) { return std::to_string(number); }

namespace {

// A button caption shows "&&" as "&"; a single one would mark the next
// letter as a second Alt key.
std::string WithAmpersandsDoubled(const std::string& text) {
  std::string doubled;
  doubled.reserve(text.size() + 4);
  for (char c : text) {
    doubled.push_back(c);
    if (c == '&') doubled.push_back('&');
  }
  return doubled;
}

}  // namespace

Dealminder::Dealminder(AppData& data, DataFile& file, DeskServices& desk, FreeCellControl& freeCell,
                       MainView& view)
    : data_(data), file_(file), desk_(desk), freeCell_(freeCell), view_(view) {}

void Dealminder::Load() {
  if (file_.Exists()) {
    if (!file_.LoadData()) return;  // the user chose to end the program
  } else {
    file_.CreateDefaultData();
  }
  data_.MaxGame = kMaxGame;

  ScreenTwips screen = desk_.ScreenSize();
  data_.ScreenWidth = screen.width;
  data_.ScreenHeight = screen.height;
  TwipsRect bounds = view_.Bounds();
  data_.FormWidth = bounds.width;
  data_.FormHeight = bounds.height;
  // A remembered place off this screen would open the window where no one
  // sees it: every player's is held to the screen as a moved window's is.
  for (PlayerRecord& player : data_.Players) {
    HoldPlaceOnScreen(player, data_.ScreenWidth - player.RightOffset, player.Top);
  }

  freeCell_.ActivateOrLaunch();

  const PlayerRecord& player = data_.Current();
  view_.MoveTo(data_.ScreenWidth - player.RightOffset, player.Top);
  desk_.YieldEvents();

  if (!data_.Current().Password.empty()) {
    // Nothing of a protected player shows before their password: FreeCell
    // (which has the focus now) goes down, and the Player Selection window
    // comes before the main window; choosing there deals in a restored
    // FreeCell.
    desk_.SendKeystrokes("% N");
    PlayerClick();
    return;
  }
  DisplayPlayerData();
  ShowDeal(data_.Current().CurrentGame);
}

void Dealminder::ShowDeal(int16_t game) {
  // A click that comes while a deal is being shown (its handler runs when
  // the display yields) counts and is saved at once, but its display waits:
  // one inside the other would type its keys between the other's. Once the
  // running display ends, the last deal asked for is shown.
  pendingDeal_ = game;
  if (displaying_) return;
  displaying_ = true;
  while (pendingDeal_) {
    const int16_t next = *pendingDeal_;
    pendingDeal_.reset();
    switch (freeCell_.DisplayGame(next)) {
      case DisplayOutcome::kNotResponding:
        refusedDeal_ = next;
        WaitForFreeCell();
        break;
      case DisplayOutcome::kNotShown:
        // The deal is saved; FreeCell shows another one. The user is told,
        // and Restart (or any other deal) tries again.
        refusedDeal_.reset();
        view_.SetDealNotShown(next);
        break;
      case DisplayOutcome::kShown:
      case DisplayOutcome::kNoWindow:
        refusedDeal_.reset();
        view_.SetDealNotShown(std::nullopt);
        break;
    }
  }
  displaying_ = false;
}

void Dealminder::DisplayPlayerData() {
  const PlayerRecord& player = data_.Current();
  view_.SetText(MainControl::Player, "&Player - " + WithAmpersandsDoubled(player.Name));
  view_.SetText(MainControl::Game, DecimalText(player.CurrentGame));
  EnableGameSteps(player.CurrentGame < data_.MaxGame);
  ConfigureSkippedGames();
}

void Dealminder::ConfigureSkippedGames() {
  view_.ClearSkipList();
  data_.SelectPlayer(data_.CurrentPlayer);
  const PlayerRecord& player = data_.Current();
  for (int i = 0; i < data_.SkipCount; ++i) view_.AddSkipListEntry(DecimalText(player.Skips.at(i)));
  bool any = data_.SkipCount > 0;
  view_.SelectSkipListEntry(any ? 0 : -1);
  EnableSkipList(any);
}

void Dealminder::EnableSkipList(bool enabled) {
  for (MainControl control :
       {MainControl::Play, MainControl::Delete, MainControl::Skipped, MainControl::Skips}) {
    view_.Enable(control, enabled);
  }
}

void Dealminder::ProcessNewGame() {
  int16_t game = GameNumberFromText(view_.Text(MainControl::Game), data_.MaxGame);
  view_.SetText(MainControl::Game, DecimalText(game));
  EnableGameSteps(game != data_.MaxGame);
  data_.Current().CurrentGame = game;
  file_.SaveData();
}

void Dealminder::GameGotFocus() { enterHandled_ = false; }

void Dealminder::GameEnterPressed() {
  enterHandled_ = true;
  ProcessNewGame();
  view_.Focus(view_.IsEnabled(MainControl::Next) ? MainControl::Next : MainControl::Player);
  ShowDeal(GameNumberFromText(view_.Text(MainControl::Game), data_.MaxGame));
}

void Dealminder::GameLostFocus() {
  if (enterHandled_) return;
  ProcessNewGame();
  ShowDeal(GameNumberFromText(view_.Text(MainControl::Game), data_.MaxGame));
}

void Dealminder::NextClick() {
  PlayerRecord& player = data_.Current();
  if (player.CurrentGame >= data_.MaxGame) return;  // the button is disabled there
  ++player.CurrentGame;
  file_.SaveData();
  view_.SetText(MainControl::Game, DecimalText(player.CurrentGame));
  if (player.CurrentGame == data_.MaxGame) EnableGameSteps(false);
  ShowDeal(player.CurrentGame);
}

void Dealminder::RestartClick() {
  int16_t game = data_.Current().CurrentGame;
  view_.SetText(MainControl::Game, DecimalText(game));
  ShowDeal(game);
}

void Dealminder::EnableGameSteps(bool enabled) {
  view_.Enable(MainControl::Skip, enabled);
  view_.Enable(MainControl::Next, enabled);
}

int Dealminder::FindSkip(const std::string& gameText) const {
  const PlayerRecord& player = data_.Current();
  for (int i = 0; i < data_.SkipCount; ++i) {
    if (DecimalText(player.Skips.at(i)) == gameText) return i;
  }
  return -1;
}

bool Dealminder::DuplicateGame(const std::string& gameText) { return FindSkip(gameText) >= 0; }

template <typename Edit>
auto Dealminder::EditSkips(Edit edit) {
  int16_t count = data_.SkipCount;
  auto result = edit(data_.Current(), count);
  data_.SetSkipCount(count);
  return result;
}

void Dealminder::SkipClick() {
  std::string text = view_.Text(MainControl::Game);
  if (!DuplicateGame(text)) {
    // Moving on would leave the deal neither current nor remembered.
    if (SkipListFull()) return;
    const int16_t game = GameNumberFromText(text, data_.MaxGame);
    EditSkips([game](PlayerRecord& player, int16_t& count) {
      AppendSkip(player, count, game);
      return 0;
    });
    file_.SaveData();
    ConfigureSkippedGames();
  }
  NextClick();
}

bool Dealminder::SkipListFull() {
  if (data_.SkipCount < kMaxSkipCount) return false;
  desk_.ShowMessage("No more skipped games can be kept: the list holds " +
                        DecimalText(kMaxSkipCount) + ".\rDelete some to make room.",
                    MessageStyle::Exclamation, "List Full");
  return true;
}

void Dealminder::PlayClick() {
  int64_t game = LeadingWholeNumber(view_.Text(MainControl::Skips));
  // A typed number beyond what a deal number can hold is not sent to FreeCell.
  if (game < INT16_MIN || game > INT16_MAX) {
    desk_.Beep();
    return;
  }
  ShowDeal(static_cast<int16_t>(game));
}

void Dealminder::DeleteClick() {
  int position = view_.SelectedSkipListEntry();
  if (position < 0) {
    // Typed into the box: delete the entry that reads exactly so, if any.
    position = FindSkip(view_.Text(MainControl::Skips));
    if (position < 0) {
      desk_.Beep();
      return;
    }
  }
  const int select = EditSkips([position](PlayerRecord& player, int16_t& count) {
    return DeleteSkip(player, count, position + 1);
  });
  file_.SaveData();
  view_.RemoveSkipListEntry(position);
  view_.SelectSkipListEntry(select);
  if (data_.SkipCount == 0) {
    view_.Focus(view_.IsEnabled(MainControl::Next) ? MainControl::Next : MainControl::Player);
    EnableSkipList(false);
  }
}

void Dealminder::AddClick() { view_.ShowAddSkips(); }

bool Dealminder::AddTypedSkip(const std::string& typed, std::string& shown) {
  int64_t game = LeadingWholeNumber(typed);
  std::string text = DecimalText(game);
  if (game <= 0 || game > data_.MaxGame) {
    desk_.ShowMessage("Skipped game number must be greater than 0\rand less than or equal to " +
                          DecimalText(data_.MaxGame) + ".\r",
                      MessageStyle::Exclamation, "Out of Range");
    return false;
  }
  if (DuplicateGame(text)) {
    desk_.ShowMessage("Skipped game number already exists.", MessageStyle::Exclamation,
                      "Already Exists");
    return false;
  }
  if (SkipListFull()) return false;
  shown = text;
  EditSkips([game](PlayerRecord& player, int16_t& count) {
    return InsertSkipInOrder(player, count, static_cast<int16_t>(game));
  });
  file_.SaveData();
  ConfigureSkippedGames();
  return true;
}

void Dealminder::PlayerClick() {
  UpdatePlayerWindowPosition();
  // Ended from outside: no player was chosen, and FreeCell, closed by now,
  // is not to come back with anyone's deal.
  if (!view_.ShowPlayerSelection()) return;
  const PlayerRecord& player = data_.Current();
  view_.MoveTo(data_.ScreenWidth - player.RightOffset, player.Top);
  DisplayPlayerData();
  ShowDeal(data_.Current().CurrentGame);
}

PlayerSelection Dealminder::MakePlayerSelection(PlayerSelectionView& view,
                                                PasswordChecker& checker) {
  return PlayerSelection(data_, file_, desk_, view, checker);
}

void Dealminder::UpdatePlayerWindowPosition() {
  if (view_.IsMinimized()) view_.Restore();
  TwipsRect bounds = view_.Bounds();
  HoldPlaceOnScreen(data_.Current(), bounds.left, bounds.top);
  file_.SaveData();
}

void Dealminder::HoldPlaceOnScreen(PlayerRecord& player, int32_t left, int32_t top) const {
  int32_t rightOffset = data_.ScreenWidth - left;
  if (top < 0) {
    top = 0;
  } else if (top > data_.ScreenHeight - data_.FormHeight) {
    top = data_.ScreenHeight - data_.FormHeight;
  }
  if (rightOffset < data_.FormWidth) {
    rightOffset = data_.FormWidth;
  } else if (rightOffset > data_.ScreenWidth) {
    rightOffset = data_.ScreenWidth;
  }
  player.Top = static_cast<int16_t>(std::clamp<int32_t>(top, INT16_MIN, INT16_MAX));
  player.RightOffset = static_cast<int16_t>(std::clamp<int32_t>(rightOffset, INT16_MIN, INT16_MAX));
}

void Dealminder::Mirror(std::initializer_list<MirrorRow> rows) {
  // A FreeCell that does not respond would hold each row for seconds.
  if (!freeCell_.Responding()) {
    WaitForFreeCell();
    return;
  }
  for (const MirrorRow& row : rows) {
    if (!desk_.ActivateWindow(row.window)) continue;
    if (row.minimizedOnly && !desk_.ActivatedWindowMinimized()) continue;
    desk_.SendKeystrokes(row.keys);
    if (row.moreKeys) desk_.SendKeystrokes(row.moreKeys);
  }
}

void Dealminder::WindowRestored() { Mirror({{"FreeCell", "% ", "R", true}}); }

void Dealminder::WindowMinimized() {
  Mirror(
      {{"Game Number", "{Enter}", nullptr}, {"Game Over", "%N", nullptr}, {"FreeCell", "% ", "N"}});
}

void Dealminder::Unload() {
  UpdatePlayerWindowPosition();
  // A box of FreeCell's own left open (Statistics, Options) would take the
  // closing keys; its Cancel loses nothing.
  if (freeCell_.Responding()) desk_.CloseOtherDialogs();
  Mirror({{"Game Number", "{Enter}", nullptr},
          {"Game Over", "%N", nullptr},
          {"FreeCell Game", "%{F4}", "{Enter}"},
          {"FreeCell", "%{F4}", nullptr}});
}

void Dealminder::WaitForFreeCell() {
  if (waitingForFreeCell_) return;
  waitingForFreeCell_ = true;
  view_.SetWaitingForFreeCell(true);
}

void Dealminder::FreeCellCheck() {
  if (!waitingForFreeCell_ || !freeCell_.Responding()) return;
  waitingForFreeCell_ = false;
  view_.SetWaitingForFreeCell(false);
  // Only a deal that was asked for: the current player may be a choice not
  // yet confirmed in the Player Selection window.
  if (const std::optional<int16_t> deal = std::exchange(refusedDeal_, std::nullopt))
    ShowDeal(*deal);
}

}  // namespace dlm
