// SPDX-License-Identifier: MIT
// Control then C in the report grid, whose first column is fixed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "report_folder.h"

namespace {

using scoreview_test::CrLf;
using scoreview_test::LineWith;
using scoreview_test::LoadedForm;
using scoreview_test::ReportFolder;

TEST(ReportCopy, BlockBesideTheFixedColumnIsPaddedToWholeGridWidths) {
  ReportFolder folder;
  folder.WriteReports(
      CrLf({"Title", "Heading"}),
      CrLf({"h1", "h2", "h3", LineWith({{2, "PAINT-01"}, {19, "Toluene"}, {50, "108-88-3"}}),
            LineWith({{2, "PAINT-02"}, {19, "Formaldehyde solution"}})}),
      CrLf({"Summary"}));
  LoadedForm loaded;
  loaded.Activate();
  loaded.form->Report->SetSelection({1, 1, 2, 2});

  QTest::keyClick(loaded.form->Report, Qt::Key_Control);
  QTest::keyClick(loaded.form->Report, Qt::Key_C);

  // Description: its widest cell is the whole 30-character field of the
  // first record, blanks kept, so 31; CAS Number: its heading, so 11.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Toluene" + std::string(24, ' ') + "108-88-3   \n" + "Formaldehyde solution" +
                std::string(10, ' ') + std::string(11, ' ') + "\n");
}

}  // namespace
