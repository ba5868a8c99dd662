// Test fixture for the Qt view: the offscreen platform, a fresh kit model with
// the Qt view installed, and helpers that answer dialogs without a person.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <functional>

#include "core/program_state.h"
#include "gui/main_window.h"
#include "gui/masks.h"
#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "kit/qt/qt_view.h"
#include "support/test_env.h"

namespace qt_test {

class QtViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gm::qt::ensure_application();
    test_support::fresh_state();
    gm::set_view(gm::qt::make_view());
    gm::initialize_menu();
  }
  void TearDown() override {
    gm::reset_model();
    QCoreApplication::processEvents();  // deferred deletions
  }
};

// The master window and the input panels built in the Qt view as the start-up builds them, the
// masks ready and the choice lists filled, the window managed.
class MasksQtTest : public QtViewTest {
 protected:
  void SetUp() override {
    QtViewTest::SetUp();
    gino::define_rgb(146, 0.0f, 0.0f, 0.6275f);
    gui::build_main_window();
    gui::build_input_panels();
    gui::relayout_input_tables(0);
    core::program_state.masks_ready = 1;
    gui::fill_choice_lists();
    gm::manage();
    gm::check_callback();
  }
};

// Runs act on the first visible top-level widget of type T as soon as it is shown. If none
// shows within two seconds, every modal dialog is rejected so a test can never hang.
template <class T>
void when_shown(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t != nullptr && t->isVisible()) {
        timer->stop();
        timer->deleteLater();
        delete clock;
        act(t);
        return;
      }
    if (clock->elapsed() > 2000) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) d->reject();
      ADD_FAILURE() << "no dialog was shown";
    }
  });
  timer->start(5);
}

// The pixel of a widget's rendering at a point of that widget.
inline QColor pixel(QWidget* w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }

}  // namespace qt_test
