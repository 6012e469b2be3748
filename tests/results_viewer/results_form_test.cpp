/*
 * Checks how the results window is laid out for kTmpRes mode: the order, captions and pages of its
 * tabs, and the settings of the summary's text box. Each test writes its three files before it
 * builds the viewer, because the window is made in the folder that is current at that moment.
 */
#include "results_viewer/results_form.h"

#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "results_folder.h"

namespace {

using results_viewer::Mode;
using results_viewer_test::CrLf;
using results_viewer_test::ResultsFolder;
using results_viewer_test::Viewer;

TEST(ResultsForm, OpensOnTheDetailedPageWithTheSummaryLast) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  const auto& form = *viewer.form;
  EXPECT_EQ(form.windowTitle(), "Printing/Viewing Screen");
  // count() takes in hidden tabs too. The assertion ends the test on a mismatch, before the loop
  // asks for a tab that does not exist.
  ASSERT_EQ(form.Reports->count(), 4);
  const QStringList captions = {"Detailed Results", "Detailed Results Page 2",
                                "Detailed Results Page 3", "Summary Results"};
  const QWidget* pages[] = {form.Detailed, form.DetailedTab2, form.DetailedTab3, form.TabSheet1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(form.Reports->tabText(i), captions[i]);
    EXPECT_EQ(form.Reports->widget(i), pages[i]);
  }
  EXPECT_EQ(form.Reports->currentWidget(), form.Detailed);
}

// The summary is the host's text: the user reads and scrolls it, never edits.
TEST(ResultsForm, TheSummaryIsAReadOnlyMemoWithoutWrapping) {
  ResultsFolder folder;
  folder.WriteTmpRes(CrLf({"T1", "T2"}), CrLf({"d"}), CrLf({"s"}));
  Viewer viewer(Mode::kTmpRes);
  const QPlainTextEdit& memo = *viewer.form->SummaryList;
  EXPECT_TRUE(memo.isReadOnly());
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(memo.toolTip(), "Summary Report - Press 'Print Summary' button for hard copy");
  // The window is not shown here, so isVisible() would be false for its other children as well;
  // isHidden() tells that this one is hidden in its own right.
  EXPECT_TRUE(viewer.form->FakeMemo->isHidden());
}

}  // namespace
