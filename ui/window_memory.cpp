// SPDX-License-Identifier: MIT
#include "ui/window_memory.h"

#include <QEvent>
#include <QRect>
#include <QSettings>
#include <QWidget>

#include "ui/view_zoom.h"

namespace ui {

namespace {
// These keys name entries in users' existing settings files; renaming one loses what was saved
// under it.
const QString kGeometry = QStringLiteral("geometry");
const QString kMaximized = QStringLiteral("maximized");
const QString kZoom = QStringLiteral("zoom");

QSettings Settings(const QString& name) {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, kSettingsOrganization, name);
}

// Restores while being constructed and saves at each Close event. The window owns it as a child.
class WindowMemory : public QObject {
 public:
  WindowMemory(QWidget& window, ViewZoom* zoom, QString name)
      : QObject(&window), window_(window), zoom_(zoom), name_(std::move(name)) {
    Restore();
    window_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Saves before the window handles the event, so a close it then refuses has been saved too.
    if (watched == &window_ && event->type() == QEvent::Close) Save();
    return false;
  }

 private:
  void Restore() {
    QSettings settings = Settings(name_);
    // With nothing stored this is an invalid rectangle, and the window keeps its designed
    // geometry.
    const QRect geometry = settings.value(kGeometry).toRect();
    // A size below the window's smallest, or none, is no size to open at.
    if (geometry.isValid() && geometry.width() >= window_.minimumWidth() &&
        geometry.height() >= window_.minimumHeight()) {
      window_.setGeometry(geometry);
    }
    if (settings.value(kMaximized).toBool()) {
      // Set after the geometry, so leaving the maximised state returns to the remembered size. The
      // OR keeps other state flags.
      window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    }
    // A missing level reads as 0, and SetLevel clamps one out of range.
    if (zoom_ != nullptr) zoom_->SetLevel(settings.value(kZoom, 0).toInt());
  }

  void Save() const {
    QSettings settings = Settings(name_);
    const bool maximized = window_.isMaximized();
    // While maximised, geometry() would give the screen-filling size, and the normal one would be
    // lost.
    settings.setValue(kGeometry, maximized ? window_.normalGeometry() : window_.geometry());
    settings.setValue(kMaximized, maximized);
    if (zoom_ != nullptr) settings.setValue(kZoom, zoom_->Level());
  }

  QWidget& window_;
  // May be null; otherwise it must still exist whenever the window closes.
  ViewZoom* zoom_;
  QString name_;
};
}  // namespace

void RememberWindow(QWidget& window, ViewZoom* zoom, const QString& name) {
  new WindowMemory(window, zoom, name);
}

}  // namespace ui
