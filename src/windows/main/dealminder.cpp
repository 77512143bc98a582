#include "windows/main/dealminder.h"

#include "data/data_file.h"
#include "data/leading_number.h"
#include "desk/desk_services.h"
#include "freecell/freecell_control.h"

namespace dlm {

int16_t GameNumberFromText(const std::string& text, int16_t maxGame) {
  int64_t game = LeadingWholeNumber(text);
  if (game > maxGame) return maxGame;
  if (game <= 0) return 1;
  return static_cast<int16_t>(game);
}

std::string DecimalText(int64_t number) { return std::to_string(number); }

Dealminder::Dealminder(AppData& data, DataFile& file, DeskServices& desk,
                       FreeCellControl& freeCell, MainView& view)
    : data_(data), file_(file), desk_(desk), freeCell_(freeCell), view_(view) {}

void Dealminder::Load() {
  if (file_.Exists()) {
    file_.LoadData();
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

  if (!desk_.ActivateWindow("FreeCell")) freeCell_.LaunchFreeCell();

  const PlayerRecord& player = data_.Current();
  view_.MoveTo(data_.ScreenWidth - player.RightOffset, player.Top);
  desk_.YieldEvents();

  DisplayPlayerData();
  freeCell_.DisplayGame(data_.Current().CurrentGame);
}

void Dealminder::DisplayPlayerData() {
  const PlayerRecord& player = data_.Current();
  view_.SetText(MainControl::Player, "&Player - " + player.Name);
  view_.SetText(MainControl::Game, DecimalText(player.CurrentGame));
  EnableGameSteps(player.CurrentGame < data_.MaxGame);
  ConfigureSkippedGames();
}

void Dealminder::ConfigureSkippedGames() {
  view_.ClearSkipList();
  data_.SkipCount = data_.SkipCountOf(data_.CurrentPlayer);
  const PlayerRecord& player = data_.Current();
  for (int i = 0; i < data_.SkipCount; ++i) view_.AddSkipListEntry(DecimalText(player.Skips.at(i)));
  bool any = data_.SkipCount > 0;
  view_.SelectSkipListEntry(any ? 0 : -1);
  for (MainControl control : {MainControl::Play, MainControl::Delete, MainControl::Skipped,
                              MainControl::Skips}) {
    view_.Enable(control, any);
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
  freeCell_.DisplayGame(GameNumberFromText(view_.Text(MainControl::Game), data_.MaxGame));
}

void Dealminder::GameLostFocus() {
  if (enterHandled_) return;
  ProcessNewGame();
  freeCell_.DisplayGame(GameNumberFromText(view_.Text(MainControl::Game), data_.MaxGame));
}

void Dealminder::NextClick() {
  PlayerRecord& player = data_.Current();
  if (player.CurrentGame >= data_.MaxGame) return;  // the button is disabled there
  ++player.CurrentGame;
  file_.SaveData();
  view_.SetText(MainControl::Game, DecimalText(player.CurrentGame));
  if (player.CurrentGame == data_.MaxGame) EnableGameSteps(false);
  freeCell_.DisplayGame(player.CurrentGame);
}

void Dealminder::RestartClick() {
  int16_t game = data_.Current().CurrentGame;
  view_.SetText(MainControl::Game, DecimalText(game));
  freeCell_.DisplayGame(game);
}

void Dealminder::EnableGameSteps(bool enabled) {
  view_.Enable(MainControl::Skip, enabled);
  view_.Enable(MainControl::Next, enabled);
}

}  // namespace dlm
