#include "data/data_codec.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "base/secret_text.h"

namespace dlm {
namespace {

constexpr size_t kMaxTextBytes = std::numeric_limits<uint16_t>::max();

class Writer {
 public:
  void Int16(int16_t value) { Unsigned(static_cast<uint16_t>(value), 2); }
  void Int32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
  void Text(const std::string& text) {
    const size_t length = std::min(text.size(), kMaxTextBytes);
    Unsigned(static_cast<uint32_t>(length), 2);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<ptrdiff_t>(length));
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Unsigned(uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

// Every read checks the bytes left first; the first short read sets the
// reason, and every read after it fails too, so only the last one of a
// group needs testing.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::optional<int16_t> Int16(const char* what) {
    auto value = Unsigned(2, what);
    if (!value) return std::nullopt;
    return static_cast<int16_t>(static_cast<uint16_t>(*value));
  }
  std::optional<int32_t> Int32(const char* what) {
    auto value = Unsigned(4, what);
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
  }
  std::optional<std::string> Text(const char* what) {
    auto length = Unsigned(2, what);
    if (!length || !Has(*length, what)) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), *length);
    position_ += *length;
    return text;
  }
  bool Has(size_t count, const char* what) {
    if (!failed_ && bytes_.size() - position_ >= count) return true;
    if (!failed_) reason_ = std::string("the file ends inside ") + what;
    failed_ = true;
    return false;
  }
  const std::string& Reason() const { return reason_; }
  void SetReason(std::string reason) { reason_ = std::move(reason); }

 private:
  std::optional<uint32_t> Unsigned(int size, const char* what) {
    if (!Has(static_cast<size_t>(size), what)) return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) value |= static_cast<uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += static_cast<size_t>(size);
    return value;
  }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool failed_ = false;
  std::string reason_;
};

std::string PlayerText(size_t index) { return "player " + std::to_string(index); }

// The smallest player record: two empty texts, three numbers, the array
// descriptor and one skip.
constexpr size_t kMinPlayerRecordBytes = 2 + 2 + 2 + 2 + 2 + 2 + 4 + 4 + 2;

bool DecodePlayer(Reader& reader, int16_t skipCount, size_t index, PlayerRecord& player) {
  auto name = reader.Text("a player's name");
  auto password = reader.Text("a player's password");
  auto currentGame = reader.Int16("a player's record");
  auto rightOffset = reader.Int16("a player's record");
  auto top = reader.Int16("a player's record");
  auto dimensions = reader.Int16("a player's record");
  auto elements = reader.Int32("a player's record");
  auto lowerBound = reader.Int32("a player's record");
  if (!lowerBound) return false;
  if (*dimensions != 1) {
    reader.SetReason(PlayerText(index) + "'s skip list has " + std::to_string(*dimensions) +
                     " dimensions instead of 1");
    return false;
  }
  const int32_t expected = std::max<int32_t>(skipCount, 1);
  if (*elements != expected) {
    reader.SetReason(PlayerText(index) + "'s skip list has " + std::to_string(*elements) +
                     " entries for " + std::to_string(skipCount) + " skipped games");
    return false;
  }
  if (*lowerBound != 1) {
    reader.SetReason(PlayerText(index) + "'s skip list starts at index " +
                     std::to_string(*lowerBound) + " instead of 1");
    return false;
  }
  // `expected` is at most 32767, and the bytes are there before anything is sized.
  if (!reader.Has(2 * static_cast<size_t>(expected), "a player's skipped games")) return false;
  player.Name = std::move(*name);
  // Copied and wiped, not moved: a short text's move leaves its bytes behind,
  // and an older file's field is a plain-text password.
  player.Password = *password;
  WipeBytes(password->data(), password->size());
  player.CurrentGame = *currentGame;
  player.RightOffset = *rightOffset;
  player.Top = *top;
  player.Skips.assign(static_cast<size_t>(expected), 0);
  for (int16_t& skip : player.Skips) skip = *reader.Int16("a player's skipped games");
  return true;
}

}  // namespace

bool IsStorable(const AppData& data, std::string& reason) {
  const DataHeader& header = data.Header;
  if (header.PlayerCount < 1) {
    reason = "it has " + std::to_string(header.PlayerCount) + " players";
    return false;
  }
  const auto count = static_cast<size_t>(header.PlayerCount);
  if (data.Players.size() != count || data.SkipCounts.size() != count) {
    reason = "its player count " + std::to_string(count) + " disagrees with its " +
             std::to_string(data.Players.size()) + " players and " +
             std::to_string(data.SkipCounts.size()) + " skip counts";
    return false;
  }
  if (header.CurrentPlayer < 1 || header.CurrentPlayer > header.PlayerCount) {
    reason = "its current player " + std::to_string(header.CurrentPlayer) + " is not one of its " +
             std::to_string(count) + " players";
    return false;
  }
  if (header.FreeCellPath.size() > kMaxTextBytes || header.ReservedText.size() > kMaxTextBytes) {
    reason = "a text of its header is longer than " + std::to_string(kMaxTextBytes) + " bytes";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const PlayerRecord& player = data.Players[i];
    const int16_t skipCount = data.SkipCounts[i];
    if (skipCount < 0) {
      reason = PlayerText(i + 1) + " has " + std::to_string(skipCount) + " skipped games";
      return false;
    }
    if (player.Skips.size() != static_cast<size_t>(std::max<int16_t>(skipCount, 1))) {
      reason = PlayerText(i + 1) + " has " + std::to_string(player.Skips.size()) +
               " skip entries for " + std::to_string(skipCount) + " skipped games";
      return false;
    }
    if (player.Name.size() > kMaxTextBytes || player.Password.size() > kMaxTextBytes) {
      reason = "a text of " + PlayerText(i + 1) + " is longer than " +
               std::to_string(kMaxTextBytes) + " bytes";
      return false;
    }
  }
  return true;
}

std::vector<uint8_t> EncodeData(const AppData& data) {
  Writer writer;
  writer.Int16(data.Header.PlayerCount);
  writer.Int16(data.Header.CurrentPlayer);
  writer.Text(data.Header.FreeCellPath);
  writer.Int32(data.Header.ReservedNumber);
  writer.Text(data.Header.ReservedText);
  for (int16_t count : data.SkipCounts) writer.Int16(count);
  for (const PlayerRecord& player : data.Players) {
    writer.Text(player.Name);
    writer.Text(player.Password);
    writer.Int16(player.CurrentGame);
    writer.Int16(player.RightOffset);
    writer.Int16(player.Top);
    writer.Int16(1);
    writer.Int32(static_cast<int32_t>(player.Skips.size()));
    writer.Int32(1);
    for (int16_t skip : player.Skips) writer.Int16(skip);
  }
  return writer.Take();
}

bool DecodeData(std::span<const uint8_t> bytes, AppData& data, std::string& reason) {
  Reader reader(bytes);
  DataHeader header;
  auto playerCount = reader.Int16("the header");
  auto currentPlayer = reader.Int16("the header");
  auto freeCellPath = reader.Text("the header");
  auto reservedNumber = reader.Int32("the header");
  auto reservedText = reader.Text("the header");
  if (!reservedText) {
    reason = reader.Reason();
    return false;
  }
  if (*playerCount < 1) {
    reason = "it counts " + std::to_string(*playerCount) + " players";
    return false;
  }
  if (*currentPlayer < 1 || *currentPlayer > *playerCount) {
    reason = "its current player " + std::to_string(*currentPlayer) + " is not one of its " +
             std::to_string(*playerCount) + " players";
    return false;
  }
  const auto count = static_cast<size_t>(*playerCount);
  // Checked before anything is sized, so a large count in a small file costs nothing.
  if (!reader.Has(2 * count + count * kMinPlayerRecordBytes, "the players' data")) {
    reason = reader.Reason();
    return false;
  }
  std::vector<int16_t> skipCounts(count);
  for (size_t i = 0; i < count; ++i) {
    skipCounts[i] = *reader.Int16("the skip counts");
    if (skipCounts[i] < 0) {
      reason = PlayerText(i + 1) + " has " + std::to_string(skipCounts[i]) + " skipped games";
      return false;
    }
  }
  std::vector<PlayerRecord> players(count);
  for (size_t i = 0; i < count; ++i) {
    if (!DecodePlayer(reader, skipCounts[i], i + 1, players[i])) {
      reason = reader.Reason();
      return false;
    }
  }
  header.PlayerCount = *playerCount;
  header.CurrentPlayer = *currentPlayer;
  header.FreeCellPath = std::move(*freeCellPath);
  header.ReservedNumber = *reservedNumber;
  header.ReservedText = std::move(*reservedText);
  data.Header = std::move(header);
  data.SkipCounts = std::move(skipCounts);
  data.Players = std::move(players);
  data.TakeStoredSelection();
  return true;
}

void HoldToRanges(AppData& data) {
  for (size_t i = 0; i < data.Players.size() && i < data.SkipCounts.size(); ++i) {
    PlayerRecord& player = data.Players[i];
    player.CurrentGame = HeldToDeals(player.CurrentGame);
    // The entry kept behind an empty list means nothing and stays as read.
    const size_t count = std::min<size_t>(
        static_cast<size_t>(std::max<int16_t>(data.SkipCounts[i], 0)), player.Skips.size());
    for (size_t k = 0; k < count; ++k) player.Skips[k] = HeldToDeals(player.Skips[k]);
  }
}

}  // namespace dlm
