// SPDX-License-Identifier: MIT
// A window opens where, as large as and zoomed as it was closed, and on
// screen whatever was remembered.
#include "ui/window_memory.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>

#include "ui/string_grid.h"
#include "ui/view_zoom.h"
#include "ui/window_access.h"
#include "work_folder.h"

namespace {

constexpr char kName[] = "memory_test_window";

class WindowMemoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test_support::EnsureApplication(); }
  void SetUp() override { Forget(); }
  void TearDown() override { Forget(); }
  static void Forget() {
    QSettings(QSettings::IniFormat, QSettings::UserScope, ui::kSettingsOrganization, kName).clear();
  }

  // A window as the programs make theirs: designed geometry, then the memory,
  // then the fit to the screen on show.
  struct Window {
    QWidget widget;
    ui::StringGrid* grid = new ui::StringGrid(&widget);
    ui::ViewZoom zoom;
    Window() {
      widget.setMinimumSize(200, 150);
      widget.setGeometry(40, 50, 500, 400);
      zoom.Add(*grid);
      ui::RememberWindow(widget, &zoom, kName);
      ui::FitOnScreenWhenShown(widget);
    }
  };
};

TEST_F(WindowMemoryTest, OpensAtTheSizePlaceAndZoomItWasClosedWith) {
  {
    Window first;
    first.widget.show();
    EXPECT_EQ(first.widget.geometry(), QRect(40, 50, 500, 400));
    first.widget.setGeometry(120, 90, 640, 480);
    first.zoom.SetLevel(3);
    first.widget.close();
  }
  Window second;
  second.widget.show();
  EXPECT_EQ(second.widget.geometry(), QRect(120, 90, 640, 480));
  EXPECT_EQ(second.zoom.Level(), 3);

  // Kept in the scratch settings of the test, not the user's.
  const QSettings settings(QSettings::IniFormat, QSettings::UserScope, ui::kSettingsOrganization,
                           kName);
  EXPECT_FALSE(settings.fileName().startsWith(QDir::homePath() + "/.config"))
      << settings.fileName().toStdString();
}

TEST_F(WindowMemoryTest, APlaceOffTheScreenOrTooSmallASizeIsBroughtBack) {
  QSettings settings(QSettings::IniFormat, QSettings::UserScope, ui::kSettingsOrganization, kName);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  settings.setValue("geometry", QRect(-2000, available.bottom() + 500, 600, 300));
  settings.sync();
  {
    Window off_screen;
    off_screen.widget.show();
    EXPECT_TRUE(available.contains(off_screen.widget.geometry()))
        << off_screen.widget.geometry().x() << "," << off_screen.widget.geometry().y();
    EXPECT_EQ(off_screen.widget.size(), QSize(600, 300));
  }
  settings.setValue("geometry", QRect(10, 10, 50, 40));
  settings.sync();
  Window tiny;
  tiny.widget.show();
  EXPECT_EQ(tiny.widget.geometry(), QRect(40, 50, 500, 400));
}

}  // namespace
