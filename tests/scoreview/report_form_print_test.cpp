// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <QPushButton>

#include "files/error.h"
#include "report_folder.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

// Clicks the form's Print button and checks the course of a print: the note, the printer dialog,
// then the job. Answers are queued on scripted dialogs before the click, and the recording printer
// tells how many jobs ended or were aborted and what stood on the pages. The fixture writes the
// report files before a form exists. Some tests use LoadedForm; others build the form by hand to
// put in their own dialogs or printer.
const char kNote[] =
    "Make sure you set your print output to landscape in the upcoming printer dialog box.";

// Gives count + 3 lines, the three heading lines and then the numbered records, so a test steers
// the number of pages through count.
std::string Records(int count) {
  std::string text = CrLf({"h1", "h2", "h3"});
  for (int i = 1; i <= count; ++i) text += CrLf({" record " + std::to_string(i)});
  return text;
}

class FormPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.WriteReports(CrLf({"TITLE", "HEADING"}), Records(3), CrLf({"summary"}));
  }
  ReportFolder folder;
};

// Remembers how many messages had been shown, and the orientation the
// printer had, each time the print dialog opened.
class OrderCheckingDialogs : public ui::ScriptedDialogs {
 public:
  // Both values are taken before the base class answers, so they show what the user would find as
  // the dialog opens.
  bool ChoosePrinter(print::PrintTarget& printer, int page_count) override {
    messages_before_print_dialog = messages.size();
    orientations_offered.push_back(printer.Orientation());
    return ScriptedDialogs::ChoosePrinter(printer, page_count);
  }
  std::size_t messages_before_print_dialog = 0;
  std::vector<print::PageOrientation> orientations_offered;
};

TEST_F(FormPrintTest, NoteComesBeforeThePrintDialog) {
  scoreview_test::EnsureApplication();
  // Dialogs and printer are declared before the form that uses them, so they outlive it.
  OrderCheckingDialogs dialogs;
  print::RecordingPrinter printer(600, 4800);
  scoreview::ReportWindow form(dialogs, printer);
  scoreview_test::Activate(form);
  dialogs.print_answers = {true};
  form.print_button->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, "Note");
  EXPECT_EQ(dialogs.messages[0].text, kNote);
  EXPECT_EQ(dialogs.messages_before_print_dialog, 1u);
  EXPECT_EQ(dialogs.print_dialogs_shown, 1);
}

// Every time, even after the user turned the page back to portrait.
TEST_F(FormPrintTest, PrintDialogOpensWithLandscapeChosen) {
  scoreview_test::EnsureApplication();
  OrderCheckingDialogs dialogs;
  print::RecordingPrinter printer(600, 4800);
  scoreview::ReportWindow form(dialogs, printer);
  scoreview_test::Activate(form);
  // The first print is accepted and the second cancelled; the dialog opens both times, which gives
  // two orientations to compare.
  dialogs.print_answers = {true, false};
  form.print_button->click();
  printer.SetOrientation(print::PageOrientation::kPortrait);
  form.print_button->click();
  EXPECT_EQ(dialogs.orientations_offered,
            (std::vector{print::PageOrientation::kLandscape, print::PageOrientation::kLandscape}));
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(FormPrintTest, OkPrintsOneJobFromTheLoadedFolder) {
  LoadedForm loaded;
  loaded.Activate();
  // The files are read again from the folder of the load, wherever the
  // program's current directory has gone since.
  ReportFolder elsewhere;
  loaded.dialogs.print_answers = {true};
  loaded.form->print_button->click();
  // WriteReports was not called on elsewhere, so reading by the current directory would not give
  // the page expected below.
  EXPECT_TRUE(loaded.dialogs.errors.empty());
  EXPECT_EQ(loaded.printer.JobsEnded(), 1);
  ASSERT_EQ(loaded.printer.Pages().size(), 1u);
  const auto& page = loaded.printer.Pages()[0];
  // Six texts fit TITLE, HEADING, three records and the summary line, without h1 to h3. Lines are
  // 93 apart, which puts the summary on the ninth.
  ASSERT_EQ(page.size(), 6u);
  EXPECT_EQ(page[0], (print::RecordingPrinter::Text{10, 93, "TITLE"}));
  EXPECT_EQ(page[5], (print::RecordingPrinter::Text{10, 9 * 93, "summary"}));
}

TEST_F(FormPrintTest, CancelPrintsNothing) {
  LoadedForm loaded;
  loaded.Activate();
  loaded.dialogs.print_answers = {false};
  loaded.form->print_button->click();
  EXPECT_EQ(loaded.dialogs.messages.size(), 1u);
  EXPECT_EQ(loaded.dialogs.print_dialogs_shown, 1);
  // Neither ended nor aborted: the job was never begun, which differs from one begun and dropped.
  EXPECT_EQ(loaded.printer.JobsEnded(), 0);
  EXPECT_EQ(loaded.printer.JobsAborted(), 0);
  EXPECT_FALSE(loaded.printer.Printing());
}

TEST_F(FormPrintTest, MissingFileStopsThePrintBeforeTheJobBegins) {
  LoadedForm loaded;
  loaded.Activate();
  // Removed after the load, so the form has its data already and it is the print's own reading
  // that fails.
  std::filesystem::remove(folder.Path() / "summary.txt");
  loaded.dialogs.print_answers = {true};
  loaded.form->print_button->click();
  ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
  EXPECT_TRUE(loaded.dialogs.errors[0].contains("summary.txt"));
  EXPECT_EQ(loaded.printer.JobsEnded() + loaded.printer.JobsAborted(), 0);
  EXPECT_FALSE(loaded.printer.Printing());
}

// "Print to File" is a save: a file the window shows, under any spelling,
// or one of the host's tables is refused with the save's sentence, and
// nothing is printed over it.
TEST_F(FormPrintTest, PrintingToAReportFileOrAHostTableIsRefused) {
  folder.Write("CHEMICAL.DBF", "the host's table");
  struct Case {
    std::filesystem::path file;
    const char* file_name;
    std::string sentence;
  };
  // The second case reaches summary.txt through a "." folder, so a comparison of the bare path
  // strings would miss it.
  const Case cases[] = {
      {folder.Path() / "test.txt", "test.txt",
       "test.txt is one of the report files shown here; choose another name."},
      {folder.Path() / "." / "summary.txt", "summary.txt",
       "summary.txt is one of the report files shown here; choose another name."},
      {folder.Path() / "CHEMICAL.DBF", "CHEMICAL.DBF",
       "CHEMICAL.DBF is one of the host's tables; choose another name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_name);
    LoadedForm loaded;
    loaded.Activate();
    const std::string before = folder.Read(c.file_name);
    loaded.printer.SetOutputFile(c.file);
    loaded.dialogs.print_answers = {true};
    loaded.form->print_button->click();
    ASSERT_EQ(loaded.dialogs.errors.size(), 1u);
    EXPECT_EQ(loaded.dialogs.errors[0].toStdString(), c.sentence);
    EXPECT_EQ(loaded.printer.JobsEnded() + loaded.printer.JobsAborted(), 0);
    EXPECT_EQ(folder.Read(c.file_name), before);
  }
}

// A printer that fails when it is asked for a second page.
class PaperJamPrinter : public print::RecordingPrinter {
 public:
  PaperJamPrinter() : RecordingPrinter(600, 4800) {}
  void NewPage() override { throw files::Error("The printer reports a paper jam."); }
};

TEST_F(FormPrintTest, FailingPrinterDropsTheJobAndShowsTheError) {
  // A hundred records don't fit on one page, and it takes a second page to call the NewPage that
  // throws.
  folder.Write("test.txt", Records(100));
  scoreview_test::EnsureApplication();
  ui::ScriptedDialogs dialogs;
  PaperJamPrinter printer;
  scoreview::ReportWindow form(dialogs, printer);
  scoreview_test::Activate(form);
  dialogs.print_answers = {true};
  form.print_button->click();
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0], "The printer reports a paper jam.");
  // The job had begun when the error came, so it counts as aborted, unlike the one with the
  // missing file above.
  EXPECT_EQ(printer.JobsAborted(), 1);
  EXPECT_EQ(printer.JobsEnded(), 0);
  EXPECT_FALSE(printer.Printing());
}

// Cancel in the progress dialog drops the job, whenever it is pressed; the
// print after it runs whole.
TEST_F(FormPrintTest, CancelWhileThePrintRunsSendsNothing) {
  folder.Write("test.txt", Records(200));
  // Steps 1 and 4 are the first and last of the counting and step 6 is the second page, so the
  // cancel is tried both before and during the printing of pages.
  for (const long long step : {1, 4, 6}) {
    SCOPED_TRACE(step);
    LoadedForm loaded;
    loaded.Activate();
    // 5 pages: 4 steps count them, then one step a page.
    loaded.dialogs.print_answers = {true, true};
    // One cancel for two prints: the second meets none and runs to its end.
    loaded.dialogs.progress_cancels = {step};
    loaded.form->print_button->click();
    EXPECT_EQ(loaded.printer.JobsEnded(), 0);
    // Holds for step 6 as well, so pages already drawn go with the dropped job.
    EXPECT_TRUE(loaded.printer.Pages().empty());
    EXPECT_FALSE(loaded.printer.Printing());
    EXPECT_TRUE(loaded.dialogs.errors.empty());
    ASSERT_EQ(loaded.dialogs.progress_shown.size(), 1u);
    EXPECT_TRUE(loaded.dialogs.progress_shown[0].cancelled);

    loaded.form->print_button->click();
    EXPECT_EQ(loaded.printer.JobsEnded(), 1);
    ASSERT_EQ(loaded.dialogs.progress_shown.size(), 2u);
    // The final total is the 5 pages alone, without the 4 counting steps.
    EXPECT_EQ(loaded.dialogs.progress_shown[1].total, 5);
    EXPECT_EQ(loaded.dialogs.progress_shown[1].done, 5);
    EXPECT_EQ(loaded.printer.Pages().size(), 5u);
  }
}

}  // namespace
