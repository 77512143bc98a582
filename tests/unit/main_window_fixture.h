// The main window's rules wired to fakes: a desktop with our FreeCell's
// reactions, an in-memory data file, and a window without a desktop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_codec.h"
#include "data/data_file.h"
#include "desk_fake.h"
#include "freecell/freecell_control.h"
#include "freecell/search_view.h"
#include "freecell_fake.h"
#include "main_view_fake.h"
#include "memory_file_store_fake.h"
#include "windows/main/dealminder.h"

namespace dlm::test {

class NullSearchView : public SearchView {
 public:
  void Show() override {}
  void DisplayCurrentPath(const std::string&) override {}
  void Close() override {}
};

class MainWindowFixture : public ::testing::Test {
 protected:
  MainWindowFixture() {
    desk.AddFile("C:\\windows\\freecell.exe");
    view.onRestore = [this] { rules.WindowRestored(); };
  }

  // A data file there before the start.
  void WriteFile(const AppData& stored) {
    files.files[kDataFileName] = EncodeData(stored);
    desk.AddFile(std::string("C:\\") + kDataFileName);
  }

  AppData Stored() {
    AppData stored;
    std::string reason;
    EXPECT_TRUE(DecodeData(files.files.at(kDataFileName), stored, reason)) << reason;
    return stored;
  }

  // What was typed since the last call.
  std::vector<FakeDesk::Typed> TakeTyped() {
    auto typed = desk.typed;
    desk.typed.clear();
    return typed;
  }

  FakeDesk desk;
  FakeFreeCell game{desk};
  MemoryFileStore files;
  AppData data;
  DataFile dataFile{data, files, desk};
  NullSearchView searchView;
  bool ended = false;
  FreeCellControl freeCell{desk, data, searchView, [this] { dataFile.SaveData(); },
                           [this] { ended = true; }};
  FakeMainView view;
  Dealminder rules{data, dataFile, desk, freeCell, view};
};

}  // namespace dlm::test
