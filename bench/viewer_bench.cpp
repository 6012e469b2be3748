// SPDX-License-Identifier: MIT
#include "bench/viewer_bench.h"

#include <unistd.h>

#include <cstdio>

#include "bench/print_target.h"

namespace bench {

std::optional<ViewerBenchRun> StartViewerBench(int argc, char** argv) {
  // The folder change holds for the whole process, so relative paths opened later resolve inside
  // FOLDER.
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s FOLDER [record | pdf FILE]\n", argv[0]);
    return std::nullopt;
  }
  ViewerBenchRun run;
  run.prints = argc > 2;
  // With FOLDER alone, prints stays false but kind is still "record", so a returned run has a
  // non-null printer either way.
  run.kind = run.prints ? argv[2] : "record";
  run.printer = MakePrintTarget(run.kind, argc > 3 ? argv[3] : "");
  if (!run.printer) {
    std::fprintf(stderr, "name a printer: record, or pdf FILE\n");
    return std::nullopt;
  }
  return run;
}

bool StepFailed(const char* step, const ui::ScriptedDialogs& dialogs, bool finished) {
  // Tested before the errors, so an unfinished step is reported as such even when a dialog also
  // recorded one.
  if (!finished) {
    std::fprintf(stderr, "the %s did not finish\n", step);
    return true;
  }
  if (!dialogs.errors.empty()) {
    std::fprintf(stderr, "the %s failed: %s\n", step, qPrintable(dialogs.errors.front()));
    return true;
  }
  return false;
}

}  // namespace bench
