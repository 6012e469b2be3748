// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tablescope/browse_window.h"
#include "ui/dialogs.h"

namespace tablescope {

// The seven tables' files, in page order.
inline constexpr const char* kTableFiles[] = {"CHEMICAL.DBF", "ENVIRNMT.DBF", "MAT_EVT.DBF",
                                              "PEOP_EVT.DBF", "PROD_CHM.DBF", "PROD_EVT.DBF",
                                              "PROD_FOR.DBF"};

// What a command line asks of tablescope, in the folder `current`.
struct StartRequest {
  enum Kind {
    // The host's window, driven by the mode word (or by none).
    kHostMode,
    // One table shown without changes, in `folder`.
    kUnchangedTable,
    // The chooser, opened in `folder`, after `problem` if there is one.
    kChooser,
  };
  Kind kind = kHostMode;
  std::filesystem::path folder;
  int table = 0;
  std::string problem;
};

// The host's mode words, and any other word that names nothing on disk,
// keep the host's behaviour, as does no word in a folder holding one of the
// tables. A path to one of the tables (any letter case) asks for it
// unchanged; a folder, no word in a folder without tables, or a path that
// names no table, asks for the chooser.
StartRequest ReadStartRequest(const std::vector<std::string>& arguments,
                              const std::filesystem::path& current);

// Makes the window the command line asks for, asking the chooser through
// `dialogs` where needed. A table viewed unchanged makes its folder the
// current directory. Returns nothing when the user cancels the chooser.
std::unique_ptr<BrowseWindow> OpenBrowseWindow(const std::vector<std::string>& arguments,
                                               ui::Dialogs& dialogs);

}  // namespace tablescope
