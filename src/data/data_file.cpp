#include "data/data_file.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/secret_text.h"
#include "data/data_codec.h"
#include "data/password_digest.h"
#include "data/password_text.h"
#include "desk/desk_services.h"
#include "desk/file_store.h"

namespace dlm {

DataFile::DataFile(AppData& data, FileStore& files, DeskServices& desk,
                   std::function<void()> endProgram)
    : data_(data),
      files_(files),
      desk_(desk),
      endProgram_(std::move(endProgram)),
      makeDigest_([](std::string_view password) { return MakePasswordDigest(password); }) {}

bool DataFile::Exists() { return !desk_.ListDirectory(kDataFileName, ListMask::All).empty(); }

bool DataFile::LoadData() {
  std::string reason;
  std::optional<std::vector<uint8_t>> bytes;
  // A file that cannot be opened says nothing of its content: it is left
  // exactly as it is until it opens or the user gives up.
  while (!(bytes = files_.ReadWhole(kDataFileName, reason))) {
    if (!AskToRetryOpening(reason)) {
      if (endProgram_) endProgram_();
      return false;
    }
    if (!Exists()) {
      CreateDefaultData();
      return true;
    }
  }
  // The file's bytes hold any legacy plain-text password.
  const auto wipeBytes = [&bytes] { WipeBytes(bytes->data(), bytes->size()); };
  if (!DecodeData(*bytes, data_, reason)) {
    wipeBytes();
    StartAfterUnreadableFile(reason);
    return true;
  }
  HoldToRanges(data_);
  KeepUnreadablePasswords(*bytes);
  wipeBytes();
  ReplaceLegacyPasswords();
  return true;
}

void DataFile::KeepUnreadablePasswords(std::span<const uint8_t> bytes) {
  std::string names;
  for (const PlayerRecord& player : data_.Players) {
    // Stays exactly as read: a newer version's digest, or one damaged by
    // a byte, must never become the password in its own right.
    if (player.Password.empty() || IsLegacyPassword(player.Password) ||
        IsPasswordDigest(player.Password)) {
      continue;
    }
    names += (names.empty() ? "" : ", ") + player.Name;
  }
  if (names.empty()) return;
  const std::string copyName = std::string(kDataFileName) + kUnreadablePasswordSuffix;
  std::string error;
  std::string keptAs;
  if (files_.ReadWhole(copyName, error)) {
    keptAs = copyName;  // kept at an earlier start, nearest to the file as it was
  } else {
    // Renamed, then written back unchanged: a copy kept before anything is written.
    // Should the writing back fail, the next save writes the file again.
    keptAs = files_.SetAside(kDataFileName, kUnreadablePasswordSuffix, error);
    if (!keptAs.empty()) files_.ReplaceWhole(kDataFileName, bytes, error);
  }
  desk_.ShowMessage(
      "Dealminder cannot read the stored password of " + names + " in its data file " + FilePath() +
          ": it is damaged, or was written by a newer version of Dealminder. It is kept as it "
          "is, and no typed password opens that player.\r" +
          (keptAs.empty() ? "A copy of the file could not be kept (" + error + ")."
                          : "The file as it was is kept as " + keptAs + ".") +
          "\rTo reach the player again, restore a backup of " + kDataFileName +
          " from before the damage, as the Guide tells.",
      MessageStyle::Exclamation, kMessageTitle);
}

void DataFile::ReplaceLegacyPasswords() {
  std::vector<std::optional<std::string>> digests(data_.Players.size());
  bool any = false;
  try {
    for (size_t i = 0; i < data_.Players.size(); ++i) {
      if (!IsLegacyPassword(data_.Players[i].Password)) continue;
      // Digested as a typed password is, so that it still opens.
      const SecretText typed = PasswordFromAnsi(data_.Players[i].Password);
      digests[i] = makeDigest_(typed.View());
      any = true;
    }
  } catch (const std::exception& failure) {
    // Nothing is replaced, so the file stays as it is; those players stay
    // locked until a start that can make digests.
    desk_.ShowMessage("Dealminder could not replace the plain-text passwords of its data file " +
                          FilePath() + " by digests (" + failure.what() +
                          "), so the file stays as it is. Players with a password cannot be "
                          "chosen until Dealminder starts again.",
                      MessageStyle::Exclamation, kMessageTitle);
    return;
  }
  if (!any) return;
  for (size_t i = 0; i < digests.size(); ++i) {
    if (!digests[i]) continue;
    std::string& password = data_.Players[i].Password;
    WipeBytes(password.data(), password.size());
    password = std::move(*digests[i]);
  }
  SaveData();
}

bool DataFile::AskToRetryOpening(const std::string& reason) {
  const auto attributes = desk_.ReadAttributes(FilePath());
  const bool folder = attributes && attributes->directory;
  const std::string text =
      "Dealminder cannot open its data file " + FilePath() + ": " +
      (folder ? std::string("a folder of that name is in its place") : reason) + ".\r" +
      (folder ? "Move or rename the folder, then choose Retry. Cancel ends Dealminder and leaves "
                "the folder as it is."
              : "Close the program that uses the file, then choose Retry. Cancel ends Dealminder "
                "and leaves the file as it is.");
  return desk_.ShowMessage(text, MessageStyle::RetryCancel, kUnavailableTitle) ==
         MessageResult::Retry;
}

void DataFile::CreateDefaultData() {
  SetDefaultData();
  SaveData();
}

void DataFile::SetDefaultData() {
  data_.Header = DataHeader{};
  data_.SkipCounts = {0};
  PlayerRecord anonymous;
  anonymous.Name = kAnonymous;
  data_.Players = {anonymous};
  data_.TakeStoredSelection();
  data_.SelectPlayer(1);
}

void DataFile::StartAfterUnreadableFile(const std::string& reason) {
  std::string error;
  const std::string keptAs = files_.SetAside(kDataFileName, kDamagedSuffix, error);
  if (!keptAs.empty()) {
    desk_.ShowMessage("Dealminder cannot use its data file " + FilePath() + ": " + reason +
                          ".\rThe file is kept as " + keptAs +
                          ", and Dealminder starts as on its first run.",
                      MessageStyle::Exclamation, kMessageTitle);
    CreateDefaultData();
    return;
  }
  // Writing the first-run data now would destroy the only copy of the old data.
  damagedFileInPlace_ = true;
  desk_.ShowMessage("Dealminder cannot use its data file " + FilePath() + ": " + reason +
                        ".\rIt cannot be renamed either (" + error +
                        "), so it is left as it is. Dealminder starts as on its first run and "
                        "saves nothing until the file can be renamed.",
                    MessageStyle::Exclamation, kMessageTitle);
  SetDefaultData();
}

bool DataFile::SaveData() {
  std::string reason;
  bool ok = IsStorable(data_, reason);
  if (ok && damagedFileInPlace_) {
    std::string error;
    ok = !files_.SetAside(kDataFileName, kDamagedSuffix, error).empty();
    if (ok) {
      damagedFileInPlace_ = false;
    } else {
      reason = "the unreadable file there cannot be renamed (" + error + ")";
    }
  }
  if (ok) ok = files_.ReplaceWhole(kDataFileName, EncodeData(data_), reason);
  if (!ok) {
    desk_.ShowMessage("Dealminder could not save its data to " + FilePath() + ": " + reason +
                          ".\rThe changes are kept while Dealminder runs, and the next change "
                          "tries again.",
                      MessageStyle::Exclamation, kMessageTitle);
  }
  return ok;
}

std::string DataFile::FilePath() {
  std::string directory = desk_.CurrentDirectory();
  if (directory.empty()) return kDataFileName;
  if (directory.back() != '\\' && directory.back() != '/') directory += '\\';
  return directory + kDataFileName;
}

}  // namespace dlm
