// The Qt view of the widget model. Model notifications mark handles dirty; a
// sync (soon after, and before waiting or polling) creates the missing Qt
// widgets parents first, each by the builder of its kind, and applies each dirty
// widget's model data. User input goes through the model's input routines.
//
// Painting and sizes: a frame flushed during a calculation is painted at most some 30 times a
// second; every kit position and size is scaled to the GUI font, `gm::set_layout_font`, the
// headless view keeps them.
#include "kit/qt/qt_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "kit/gino_graphics.h"
#include "kit/gm.h"
#include "kit/gm_frames.h"
#include "kit/gm_input.h"
#include "kit/qt/display_list_painter.h"
#include "kit/qt/frame_picture.h"
#include "kit/qt/qt_start.h"
#include "kit/rtf_reduction.h"
#include "kit/sys.h"

namespace gm::qt {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The colour index whose colour headings of text attribute 146 take.
constexpr std::int32_t heading_colour_index = 146;

// A kit colour word as Windows keeps it: red in the low byte.
QColor colour_word(std::int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

std::string format_value(float value, std::int32_t decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 9), static_cast<double>(value));
  return buffer;
}

// The kit's geometry is drawn for the font "MS Sans Serif" at 10 points, whose letters a to z and
// A to Z are 7 pixels wide on average at 96 dots per inch. The view lays the windows out for the
// GUI font instead: every position and size times the ratio of that font's average letter width
// (at the screen's resolution) to this one, and five per cent more for what the letters' average
// leaves out: the screen fonts' spaces, digits, brackets and underscores are wider against their
// letters than the kit font's, and captions full of them ("Gam_E (ON B 1997-1-1) stand.EW") would
// still be cut.
constexpr double reference_letter_width = 7.0;
constexpr double caption_allowance = 1.05;
constexpr double reference_dpi = 96.0;
// The face that stands for the kit's own font, and for a face that is not installed.
const char* const default_face = "Nimbus Sans";
const char* const kit_face = "MS Sans Serif";

QString shown_face(const std::string& face) {
  const QString f = QString::fromStdString(face).trimmed();
  if (f.isEmpty() || f.compare(QLatin1String(kit_face), Qt::CaseInsensitive) == 0 || !QFontDatabase::hasFamily(f))
    return QString::fromLatin1(default_face);
  return f;
}

double letter_width(const QFont& font) {
  static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

// A caption with its mnemonic marked and literal ampersands kept.
QString caption_with_mnemonic(const std::string& caption, std::int32_t mnemonic) {
  QString c = qs(caption);
  c.replace('&', QStringLiteral("&&"));
  if (mnemonic > 0 && mnemonic < 0x10000) {
    const int at = c.indexOf(QChar(static_cast<char16_t>(mnemonic)), 0, Qt::CaseInsensitive);
    if (at >= 0) c.insert(at, '&');
  }
  return c;
}

// An icon by the program's resource name: an image file, or a desktop theme icon, in its full
// colour form or, where the theme has only that (Adwaita), its symbolic form.
QIcon icon_of(const std::string& name) {
  if (name.empty()) return {};
  QFileInfo info(qs(gm::icon_resource(name)));
  if (info.exists()) return QIcon(info.filePath());
  // Without a desktop (the offscreen platform, a bare X server) Qt knows neither an icon theme nor
  // where themes lie: the freedesktop folders, and GNOME's theme.
  if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor")) {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                           QStandardPaths::LocateDirectory))
      if (!paths.contains(folder)) paths << folder;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("Adwaita"));
  }
  QIcon icon = QIcon::fromTheme(info.fileName());
  if (icon.isNull()) icon = QIcon::fromTheme(info.fileName() + QStringLiteral("-symbolic"));
  return icon;
}

class QtView;
QtView* g_active = nullptr;
double pixels_per_kit_pixel();

// Tabs as narrow as the kit's: the caption and four kit pixels on either side, so that a row of
// twenty layer tabs stays whole in its tab box.
class TabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return static_cast<int>(std::lround(8 * pixels_per_kit_pixel()));
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// While the view itself puts the focus (the model's active widget, a table's next cell), the
// focus is not reported back as the user's.
bool view_moves_focus = false;

void put_focus(QWidget* widget) {
  view_moves_focus = true;
  widget->setFocus(Qt::OtherFocusReason);
  view_moves_focus = false;
}

// A cell being typed into gives up its editor to its table before a box takes the focus: the
// editor commits its text then, where a box would have closed it without a word.
void commit_cell_being_typed();

// Turns pointer entry, focus and clicks on plain widgets into the kit's input calls.
class InputFilter : public QObject {
 public:
  std::function<void(std::int32_t)> on_enter, on_focus, on_click;
  bool* syncing = nullptr;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    const std::int32_t h = object->property("gm_handle").toInt();
    if (h <= 0 || (syncing != nullptr && *syncing)) return false;
    switch (event->type()) {
      case QEvent::Enter:
        if (on_enter) on_enter(h);
        break;
      case QEvent::FocusIn:
        // Every focus the user or the window system gives goes to the model, also the one a tab
        // page hands back to its widget as it comes to the front; the view's own moves do not.
        if (!view_moves_focus && on_focus) on_focus(h);
        break;
      case QEvent::MouseButtonRelease:
        if (object->property("gm_clickable").toBool() && on_click) on_click(h);
        break;
      default:
        break;
    }
    return false;
  }
};

// The table a key went to: the table itself, or the editor of one of its cells.
QTableWidget* table_of_key(QObject* object) {
  for (QObject* o = object; o != nullptr; o = o->parent())
    if (auto* table = qobject_cast<QTableWidget*>(o)) return table->property("gm_handle").toInt() > 0 ? table : nullptr;
  return nullptr;
}

// Return and the arrow keys in a table move between cells as in a spreadsheet: Return and the
// arrows up and down to the next or previous row, the arrows left and right to the next column
// once the cursor of the cell being typed into stands at that end of its text. The value being
// typed is committed by the move (Tab and Shift+Tab the table moves by itself).
bool move_in_table(QObject* object, const QKeyEvent* key) {
  QTableWidget* table = table_of_key(object);
  if (table == nullptr || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  const int row = table->currentRow(), column = table->currentColumn();
  if (row < 0 || column < 0) return false;
  auto* editor = qobject_cast<QLineEdit*>(object);
  int to_row = row, to_column = column;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      to_row = row + 1;
      break;
    case Qt::Key_Up:
      to_row = row - 1;
      break;
    case Qt::Key_Right:
      if (editor != nullptr && editor->cursorPosition() < editor->text().size()) return false;
      to_column = column + 1;
      break;
    case Qt::Key_Left:
      if (editor != nullptr && editor->cursorPosition() > 0) return false;
      to_column = column - 1;
      break;
    default:
      return false;
  }
  if (to_row < 0 || to_row >= table->rowCount() || to_column < 0 || to_column >= table->columnCount())
    return key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && editor == nullptr;
  table->setCurrentCell(to_row, to_column);
  put_focus(table);
  return true;
}

void commit_cell_being_typed() {
  QWidget* focus = QApplication::focusWidget();
  QTableWidget* table = focus != nullptr ? table_of_key(focus) : nullptr;
  if (table == nullptr || focus == table) return;
  QWidget* editor = focus;
  while (editor->parentWidget() != nullptr && editor->parentWidget() != table->viewport()) editor = editor->parentWidget();
  QAbstractItemDelegate* delegate = table->itemDelegate();
  Q_EMIT delegate->commitData(editor);
  Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Key callbacks: Ctrl+letter is the control character (Ctrl+C 3, Ctrl+V 22, Ctrl+Y 25, Ctrl+Z 26, Ctrl+F 6), Delete
// in a table 127, F1 112, and
// the tab key 9; a key with a callback queues 900000 + key. Tab keeps moving the focus as well.
// The key code of Delete in a table.
constexpr std::int32_t delete_key = 127;
// The key code of F1 (the help of the field in focus), as the Windows key code.
constexpr std::int32_t help_key = 112;

class KeyFilter : public QObject {
 public:
  std::function<bool(std::int32_t)> on_key;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !object->isWidgetType() || !on_key) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() || key->key() != Qt::Key_Tab)
      if (move_in_table(object, key)) return true;
    if (key->isAutoRepeat()) return false;
    std::int32_t code = 0;
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)
      code = 9;
    else if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
      code = key->key() - Qt::Key_A + 1;
    else if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier)
      code = help_key;
    else if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
             qobject_cast<QAbstractItemView*>(object) != nullptr)
      code = delete_key;  // in a table, not in the editor of a cell being typed
    if (code == 0 || widget_model.key_codes.count(code) == 0) return false;
    const bool taken = on_key(code);
    return taken && code != 9;
  }
};

// The master window and the dialogue boxes: closing asks the model, which hides them.
class KitWindow : public QMainWindow {
 public:
  std::function<void()> on_close;
  std::function<void(int, int)> on_resize;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    if (on_close) on_close();
  }
  void resizeEvent(QResizeEvent* event) override {
    QMainWindow::resizeEvent(event);
    if (on_resize) on_resize(width(), height());
  }
  void changeEvent(QEvent* event) override {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && on_state) on_state(isMaximized());
  }

 public:
  std::function<void(bool)> on_state;
};

// A graphics frame: paints its display list, mouse input as the frame's codes.
class FrameWidget : public QWidget {
 public:
  FrameWidget(std::int32_t handle, QWidget* parent) : QWidget(parent), handle_(handle) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers the whole frame
    late_paint_.setSingleShot(true);
    QObject::connect(&late_paint_, &QTimer::timeout, this, [this] { paint_from_flush(); });
  }
  std::function<void()> after_input;
  std::int64_t painted_revision = -1;
  // The frame was cleared: what it has painted is no part of the new picture.
  void forget_picture() { picture_.forget(); }

  // A flush during a calculation paints the changed picture at once when the last such paint
  // is a frame of the screen's pace old, otherwise once when that time is up (while the
  // calculation polls its events): a search that draws and flushes every trial circle shows it
  // growing at most some 30 times a second, each paint adding what was drawn since the last.
  void flush_changed_picture() {
    if (late_paint_.isActive()) return;
    const qint64 wait = flush_paint_interval_ms - since_flush_paint_.elapsed();
    if (!since_flush_paint_.isValid() || wait <= 0) {
      paint_from_flush();
    } else {
      late_paint_.start(static_cast<int>(wait));
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (const gino::DisplayList* list = graphics_frame_picture(handle_)) {
      picture_.paint(painter, *list, size(), devicePixelRatioF());
      painted_revision = list->revision;
    } else {
      painter.fillRect(rect(), Qt::white);
    }
  }
  void mousePressEvent(QMouseEvent* e) override { deliver(action_kind::select, e); }
  void mouseReleaseEvent(QMouseEvent* e) override { deliver(action_kind::own, e); }
  void mouseMoveEvent(QMouseEvent* e) override { deliver(action_kind::move, e); }
  // Each notch of the wheel (120 eighths of a degree, summed for fine-grained wheels) is a
  // press of button 4 or 5 where the pointer stands.
  void wheelEvent(QWheelEvent* e) override {
    if (!isEnabled()) return;
    wheel_angle_ += e->angleDelta().y();
    const double scale = pixels_per_kit_pixel();
    while (wheel_angle_ >= 120 || wheel_angle_ <= -120) {
      const bool up = wheel_angle_ > 0;
      wheel_angle_ += up ? -120 : 120;
      deliver_frame_mouse(handle_, action_kind::select, static_cast<float>(e->position().x() / scale),
                          static_cast<float>(e->position().y() / scale), up ? wheel_up_button : wheel_down_button);
      if (after_input) after_input();
    }
    e->accept();
  }

 private:
  void deliver(action_kind kind, QMouseEvent* e) {
    if (!isEnabled()) return;
    const std::int32_t button = e->button() == Qt::RightButton ? 3 : e->button() == Qt::MiddleButton ? 2 : 1;
    const double scale = pixels_per_kit_pixel();
    deliver_frame_mouse(handle_, kind, static_cast<float>(e->position().x() / scale),
                        static_cast<float>(e->position().y() / scale), button);
    if (after_input) after_input();
  }
  void paint_from_flush() {
    since_flush_paint_.start();
    repaint();
  }
  static constexpr qint64 flush_paint_interval_ms = 33;
  std::int32_t handle_;
  int wheel_angle_ = 0;
  FramePicture picture_;
  QElapsedTimer since_flush_paint_;
  QTimer late_paint_;
};

// What the view keeps for one handle.
struct Entry {
  widget_kind kind = widget_kind::none;
  QPointer<QWidget> widget;     // the widget showing the handle
  QPointer<QWidget> container;  // where children are placed (central widget, panel, page ...)
  QPointer<QAction> action;     // menu entries, separators
  QPointer<QMenu> menu;         // pull-down menus
  QTreeWidgetItem* item = nullptr;
  std::unique_ptr<RtfReading> reading;
  std::string shown_source;  // the document the rich text shows, to skip needless reloads
  std::map<std::pair<int, int>, std::int32_t> cell_widgets;  // (row, column) -> embedded handle
  std::vector<QPointer<QLabel>> panes;
};

class QtView final : public view {
 public:
  QtView() {
    filter_.syncing = &syncing_;
    filter_.on_enter = [this](std::int32_t h) { input([&] { input::enter_widget(h); }); };
    filter_.on_focus = [this](std::int32_t h) {
      last_active_ = h;
      input([&] { input::focus(h); });
    };
    filter_.on_click = [this](std::int32_t h) { input([&] { input::click(h); }); };
    keys_.on_key = [this](std::int32_t key) {
      bool taken = false;
      input([&] { taken = input::press_key(key); });
      return taken;
    };
    QCoreApplication::instance()->installEventFilter(&keys_);
    g_active = this;
  }
  ~QtView() override {
    if (g_active == this) g_active = nullptr;
    if (QCoreApplication::instance() == nullptr) return;  // the application is gone: its widgets with it
    for (auto& [h, e] : entries_) {
      if (e.item != nullptr && e.kind == widget_kind::tree_entry) continue;
      if (e.kind == widget_kind::master_window || e.kind == widget_kind::dialogue_box) delete e.widget.data();
    }
    for (auto& [h, e] : entries_)
      if (e.menu) delete e.menu.data();
  }

  bool has_display() const override { return true; }

  bool wait_for_action() override {
    sync();
    if (widget_model.master_closed) return false;
    if (!widget_model.queue.empty()) return true;
    QEventLoop loop;
    loops_.push_back(&loop);
    loop.exec();
    loops_.pop_back();
    return true;
  }

  void process_pending() override {
    sync();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }

  std::int32_t message_box(const BoxRecord& box) override {
    commit_cell_being_typed();
    sync();
    QMessageBox mb(parent_window());
    mb.setWindowTitle(qs(box.title).trimmed());
    mb.setText(box_text(box.text));
    switch (box.icon) {
      case 1:
        mb.setIcon(QMessageBox::Information);
        break;
      case 2:
        mb.setIcon(QMessageBox::Warning);
        break;
      case 3:
        mb.setIcon(QMessageBox::Question);
        break;
      case 4:
        mb.setIcon(QMessageBox::Critical);
        break;
      default:
        break;
    }
    std::vector<std::pair<QAbstractButton*, std::int32_t>> answers;
    if (box.buttons == 2 || box.buttons == 3 || box.buttons == 4) {
      answers.emplace_back(mb.addButton(QStringLiteral("Ja"), QMessageBox::YesRole), answer_yes);
      answers.emplace_back(mb.addButton(QStringLiteral("Nein"), QMessageBox::NoRole), answer_no);
      if (box.buttons == 2) {
        answers.emplace_back(mb.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole), answer_cancel);
        mb.setEscapeButton(answers.back().first);
      } else {
        mb.setEscapeButton(answers[1].first);
      }
    } else {
      answers.emplace_back(mb.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), answer_ok);
      mb.setEscapeButton(answers.back().first);
    }
    mb.setDefaultButton(static_cast<QPushButton*>(answers.front().first));
    mb.exec();
    for (auto& [button, code] : answers)
      if (mb.clickedButton() == button) return code;
    return box.buttons == 2 ? answer_cancel : (box.buttons == 3 || box.buttons == 4) ? answer_no : answer_ok;
  }

  void notice_box(const BoxRecord& box) override {
    sync();
    const QMessageBox::Icon icon = box.kind == box_kind::error     ? QMessageBox::Critical
                                   : box.kind == box_kind::warning ? QMessageBox::Warning
                                                                   : QMessageBox::Information;
    QMessageBox mb(icon, qs(box.title).trimmed(), box_text(box.text), QMessageBox::NoButton, parent_window());
    mb.setEscapeButton(mb.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    mb.exec();
  }

  void file_browser(const FileBrowserRequest& request, std::string& name, std::string& folder) override {
    sync();
    QFileDialog dialog(parent_window(), qs(request.title).trimmed(), qs(folder).trimmed());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.mode == 1 ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mode == 1 ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = file_filters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!qs(name).trimmed().isEmpty()) dialog.selectFile(qs(name).trimmed());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      name.clear();
      return;
    }
    QFileInfo chosen(dialog.selectedFiles().front());
    folder = chosen.absolutePath().toStdString();
    name = chosen.fileName().toStdString();
  }

  void widget_created(std::int32_t handle) override { mark(handle); }
  void widget_changed(std::int32_t handle) override { mark(handle); }
  void widget_erased(std::int32_t handle) override { erase(handle); }
  void selection_moved(std::int32_t handle) override {
    mark(handle);
    sync();
  }
  void redraw(std::int32_t handle) override {
    mark(handle);
    sync();
    Entry* e = entry(handle);
    if (e == nullptr || !e->widget) return;
    if (e->kind == widget_kind::graphics_frame) static_cast<FrameWidget*>(e->widget.data())->forget_picture();
    e->widget->update();
  }
  void window_shown(std::int32_t handle, bool) override {
    mark(handle);
    sync();
  }
  // Paints every frame whose picture changed, not at the next return to the event loop, so a
  // running calculation shows its pictures while it runs (each frame at most some 30 times a second).
  void flush_graphics() override {
    sync();
    for (std::int32_t h : frames_) {
      Entry* e = entry(h);
      auto* frame = e != nullptr ? static_cast<FrameWidget*>(e->widget.data()) : nullptr;
      if (frame == nullptr) continue;
      const gino::DisplayList* list = graphics_frame_picture(h);
      if (list == nullptr || list->revision != frame->painted_revision) frame->flush_changed_picture();
    }
  }
  // A shown window's height less that of its central widget, where the window's panels lie.
  std::int32_t window_bars_height(std::int32_t window) const override {
    const auto it = entries_.find(window);
    if (it == entries_.end()) return -1;
    const QWidget* q = it->second.widget.data();
    const QWidget* central = it->second.container.data();
    if (q == nullptr || central == nullptr || central == q || !q->isVisible()) return -1;
    return static_cast<std::int32_t>(std::ceil((q->height() - central->height()) / scale_));
  }
  void screen_size(std::int32_t& width, std::int32_t& height) const override {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      width = kit_units(s->size().width());
      height = kit_units(s->size().height());
    } else {
      width = 1920;
      height = 1080;
    }
  }

  // The application's font becomes the GUI font (menus, tabs, group titles, Qt's own dialogs), and
  // every widget is placed anew at the scale that font gives.
  void layout_font(std::int32_t size, const std::string& face) override {
    QFont font(shown_face(face));
    font.setPointSize(std::max(size, 1));
    QApplication::setFont(font);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : reference_dpi;
    QFont at_screen(font);
    at_screen.setPixelSize(std::max(1, static_cast<int>(std::lround(size * dpi / 72.0))));
    scale_ = std::max(0.25, caption_allowance * letter_width(at_screen) / reference_letter_width);
    for (const std::int32_t h : live_handles()) mark(h);
  }
  double scale() const { return scale_; }

  // ---- sync ---------------------------------------------------------------------------------
  void sync() {
    if (syncing_) return;
    syncing_ = true;
    for (int round = 0; round < 8 && !dirty_.empty(); ++round) {
      std::vector<std::int32_t> todo(dirty_.begin(), dirty_.end());
      dirty_.clear();
      std::sort(todo.begin(), todo.end(), [](std::int32_t a, std::int32_t b) {
        const Widget* wa = find_widget(a);
        const Widget* wb = find_widget(b);
        return (wa ? wa->sequence : 0) < (wb ? wb->sequence : 0);
      });
      for (std::int32_t h : todo)
        if (is_live(h)) {
          ensure(h);
          update(h);
        }
    }
    apply_focus();
    syncing_ = false;
  }

  Entry* entry(std::int32_t h) {
    auto it = entries_.find(h);
    return it == entries_.end() ? nullptr : &it->second;
  }

  // The kit's pixels as the screen's, and back.
  int px(std::int32_t v) const { return static_cast<int>(std::lround(v * scale_)); }
  std::int32_t kit_units(int p) const { return static_cast<std::int32_t>(std::lround(p / scale_)); }

 private:
  void mark(std::int32_t h) {
    dirty_.insert(h);
    if (!scheduled_) {
      scheduled_ = true;
      QTimer::singleShot(0, &context_, [this] {
        scheduled_ = false;
        sync();
      });
    }
  }

  // Runs a user input through the model, then ends the wait when an action is queued.
  void input(const std::function<void()>& step) {
    if (syncing_) return;
    step();
    if (!widget_model.queue.empty() || widget_model.master_closed)
      if (!loops_.empty()) loops_.back()->quit();
  }

  QWidget* parent_window() {
    for (auto& [h, e] : entries_)
      if (e.kind == widget_kind::master_window && e.widget && e.widget->isVisible()) return e.widget;
    return nullptr;
  }

  QWidget* container_of(std::int32_t parent) {
    Entry* p = entry(parent);
    if (p == nullptr) return nullptr;
    return p->container ? p->container.data() : p->widget.data();
  }

  KitWindow* window_of(std::int32_t h) {
    for (std::int32_t k = h; is_live(k); k = find_widget(k)->parent) {
      const Widget* w = find_widget(k);
      if (w->kind == widget_kind::master_window || w->kind == widget_kind::dialogue_box) {
        Entry* e = entry(k);
        return e ? dynamic_cast<KitWindow*>(e->widget.data()) : nullptr;
      }
    }
    return nullptr;
  }

  void tag(QWidget* w, std::int32_t h, bool clickable = false) {
    w->setProperty("gm_handle", h);
    w->setProperty("gm_clickable", clickable);
    w->installEventFilter(&filter_);
  }

  // Creates the Qt object of a handle (parents first) with the builder of its kind.
  void ensure(std::int32_t h) {
    if (entries_.count(h) != 0) return;
    const Widget* w = find_widget(h);
    if (w == nullptr) return;
    if (w->parent != 0 && is_live(w->parent)) ensure(w->parent);
    Entry e;
    e.kind = w->kind;
    QWidget* parent = container_of(w->parent);
    switch (w->kind) {
      case widget_kind::master_window:
      case widget_kind::dialogue_box:
        build_window(h, *w, e);
        break;
      case widget_kind::menu_bar:
        build_menu_bar(h, e);
        break;
      case widget_kind::pulldown_menu:
        build_pulldown_menu(h, *w, e);
        break;
      case widget_kind::menu_entry:
        build_menu_entry(h, *w, e);
        break;
      case widget_kind::menu_separator:
        build_menu_separator(*w, e);
        break;
      case widget_kind::tool_bar:
        build_tool_bar(h, *w, e);
        break;
      case widget_kind::tool_bar_button:
        build_tool_bar_button(h, *w, e);
        break;
      case widget_kind::status_bar:
        build_status_bar(h, *w, e);
        break;
      case widget_kind::icon:
        build_icon(h, parent, e);
        break;
      case widget_kind::panel:
        build_panel(h, *w, parent, e);
        break;
      case widget_kind::tab_box:
        build_tab_box(h, parent, e);
        break;
      case widget_kind::tab_page:
        build_tab_page(h, *w, e);
        break;
      case widget_kind::text_entry:
        build_text_entry(h, *w, parent, e);
        break;
      case widget_kind::value_entry:
        build_value_entry(h, parent, e);
        break;
      case widget_kind::combo_box:
        build_combo_box(h, *w, parent, e);
        break;
      case widget_kind::toggle_button:
        build_toggle_button(h, parent, e);
        break;
      case widget_kind::push_button:
        build_push_button(h, parent, e);
        break;
      case widget_kind::value_array:
      case widget_kind::text_array:
        build_table(h, parent, e);
        break;
      case widget_kind::tree_view:
        build_tree_view(h, parent, e);
        break;
      case widget_kind::tree_entry:
        build_tree_entry(h, *w, e);
        break;
      case widget_kind::graphics_frame:
        build_graphics_frame(h, parent, e);
        break;
      case widget_kind::none:
        break;
    }
    if (e.kind == widget_kind::graphics_frame) frames_.insert(h);
    entries_.emplace(h, std::move(e));
  }

  // ---- builders, one per widget kind ----------------------------------------------------------
  // The master window and dialogue boxes: closing and resizing go to the model.
  void build_window(std::int32_t h, const Widget& w, Entry& e) {
    auto* win = new KitWindow;
    if (w.kind == widget_kind::dialogue_box) {
      win->setWindowFlag(Qt::Dialog, true);
      if (KitWindow* owner = window_of(w.parent)) {
        win->setParent(owner, win->windowFlags() | Qt::Dialog);
      }
    }
    auto* central = new QWidget(win);
    win->setCentralWidget(central);
    win->on_close = [this, h] {
      input([&] { input::close_window(h); });
      mark(h);  // the model hid the window (or closed the master window)
      sync();
    };
    win->on_resize = [this, h, win](int pixel_width, int pixel_height) {
      const Widget* m = find_widget(h);
      const std::int32_t width = kit_units(pixel_width), height = kit_units(pixel_height);
      if (syncing_ || m == nullptr || !m->shown || (m->width == width && m->height == height)) return;
      // The size the window has now is the model's, not one to apply again.
      win->setProperty("gm_geometry", QRect(m->x, m->y, width, height));
      input([&] { input::resize_window(h, width, height); });
    };
    // A window the user maximises or restores keeps that state in the model.
    win->on_state = [this, h](bool maximised) {
      if (syncing_ || find_widget(h) == nullptr) return;
      gm::input::change_window_state(h, maximised ? 3 : 1);
    };
    e.widget = win;
    e.container = central;
  }

  void build_menu_bar(std::int32_t h, Entry& e) {
    if (auto* win = window_of(h)) e.widget = win->menuBar();
  }

  void build_pulldown_menu(std::int32_t h, const Widget& w, Entry& e) {
    auto* menu = new QMenu(window_of(h));
    Entry* p = entry(w.parent);
    if (p != nullptr && p->action) p->action->setMenu(menu);
    if (p != nullptr && p->menu) p->menu->addMenu(menu);
    e.menu = menu;
  }

  void build_menu_entry(std::int32_t h, const Widget& w, Entry& e) {
    Entry* p = entry(w.parent);
    auto* act = new QAction(caption_with_mnemonic(w.title, w.mnemonic), window_of(h));
    if (p != nullptr && p->kind == widget_kind::menu_bar && p->widget)
      static_cast<QMenuBar*>(p->widget.data())->addAction(act);
    else if (p != nullptr && p->menu)
      p->menu->addAction(act);
    QObject::connect(act, &QAction::triggered, [this, h] { input([&] { input::click(h); }); });
    QObject::connect(act, &QAction::hovered, [this, h] { input([&] { input::enter_widget(h); }); });
    e.action = act;
  }

  void build_menu_separator(const Widget& w, Entry& e) {
    Entry* p = entry(w.parent);
    if (p != nullptr && p->menu) e.action = p->menu->addSeparator();
  }

  void build_tool_bar(std::int32_t h, const Widget& w, Entry& e) {
    auto* bar = new QToolBar(qs(w.title));
    bar->setMovable(w.docking != 0);
    if (w.button_size > 0) bar->setIconSize(QSize(px(w.button_size - 4), px(w.button_size - 4)));
    if (auto* win = window_of(h)) win->addToolBar(bar);
    e.widget = bar;
  }

  void build_tool_bar_button(std::int32_t h, const Widget& w, Entry& e) {
    Entry* p = entry(w.parent);
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    // A tool-bar button takes no keyboard focus (as its click never did): the tab key walks the
    // page's fields, not the tool bars.
    button->setFocusPolicy(Qt::NoFocus);
    if (w.button_size > 0 || w.width > 0) button->setFixedSize(px(std::max(w.width, 16)), px(std::max(w.height, 16)));
    tag(button, h);
    QObject::connect(button, &QToolButton::clicked, [this, h] { input([&] { input::click(h); }); });
    if (p != nullptr && p->widget) static_cast<QToolBar*>(p->widget.data())->addWidget(button);
    e.widget = button;
  }

  // The window's status bar with one label per pane, each as wide as its edges say.
  void build_status_bar(std::int32_t h, const Widget& w, Entry& e) {
    auto* win = window_of(h);
    if (win == nullptr) return;
    QStatusBar* bar = win->statusBar();
    int left = 0;
    const std::size_t panes = std::max<std::size_t>(w.pane_texts.size(), 1);
    for (std::size_t i = 0; i < panes; ++i) {
      auto* label = new QLabel(bar);
      if (i < w.pane_edges.size() && w.pane_edges[i] > left) {
        label->setFixedWidth(px(w.pane_edges[i] - left));
        left = w.pane_edges[i];
        bar->addWidget(label);
      } else {
        bar->addWidget(label, 1);
      }
      e.panes.emplace_back(label);
    }
    e.widget = bar;
  }

  void build_icon(std::int32_t h, QWidget* parent, Entry& e) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    tag(label, h, true);
    e.widget = label;
  }

  // Type 5 is a framed group with its title, type 6 a plain frame, others a bare panel.
  void build_panel(std::int32_t h, const Widget& w, QWidget* parent, Entry& e) {
    QWidget* panel = nullptr;
    if (w.mode == 5) {
      panel = new QGroupBox(qs(w.title), parent);
    } else {
      auto* frame = new QFrame(parent);
      if (w.mode == 6) frame->setFrameStyle(QFrame::Box | QFrame::Plain);
      panel = frame;
    }
    tag(panel, h, true);
    e.widget = panel;
  }

  void build_tab_box(std::int32_t h, QWidget* parent, Entry& e) {
    auto* tabs = new QTabWidget(parent);
    tabs->tabBar()->setStyle(&tab_style_);
    QObject::connect(tabs, &QTabWidget::currentChanged, [this, h, tabs](int index) {
      if (syncing_ || index < 0) return;
      const std::int32_t page = tabs->widget(index) ? tabs->widget(index)->property("gm_handle").toInt() : 0;
      if (page > 0) input([&] { input::choose_page(h, page); });
    });
    e.widget = tabs;
  }

  void build_tab_page(std::int32_t h, const Widget& w, Entry& e) {
    auto* page = new QWidget;
    page->setProperty("gm_handle", h);
    Entry* p = entry(w.parent);
    if (p != nullptr && p->widget) static_cast<QTabWidget*>(p->widget.data())->addTab(page, qs(w.title));
    e.widget = page;
  }

  // A label is short; a read-only entry with a large capacity (the help view) shows rich text.
  void build_text_entry(std::int32_t h, const Widget& w, QWidget* parent, Entry& e) {
    if (w.mode == text_mode_label && w.capacity <= 32767) {
      auto* label = new QLabel(parent);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      // Text attribute 146: the text in the colour the program defined for that index (dark blue).
      if (w.attribute_words.size() >= 3 && w.attribute_words[2] == heading_colour_index) {
        const gino::Rgb c = gino::enq_rgb(heading_colour_index);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgbF(c.red, c.green, c.blue));
        label->setPalette(palette);
      }
      tag(label, h, true);
      e.widget = label;
      return;
    }
    if (w.mode == text_mode_edit) {
      auto* edit = new QLineEdit(parent);
      tag(edit, h);
      QObject::connect(edit, &QLineEdit::editingFinished, [this, h, edit] {
        const Widget* m = find_widget(h);
        if (syncing_ || m == nullptr || edit->text().toStdString() == m->text) return;
        input([&] { input::type_text(h, edit->text().toStdString()); });
      });
      e.widget = edit;
      return;
    }
    auto* browser = new QTextBrowser(parent);
    browser->setReadOnly(true);
    browser->setOpenLinks(false);
    tag(browser, h);
    e.widget = browser;
  }

  // A typed value the entry refuses (kit/number_parse.h, or beyond its limits) shows the entry's
  // value again; the model's status bar says why.
  void build_value_entry(std::int32_t h, QWidget* parent, Entry& e) {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tag(edit, h);
    QObject::connect(edit, &QLineEdit::editingFinished, [this, h, edit] {
      const Widget* m = find_widget(h);
      if (syncing_ || m == nullptr) return;
      const QString shown = m->cleared ? QString() : qs(format_value(m->value, m->decimals));
      if (edit->text() == shown) return;
      bool taken = false;
      const std::string text = edit->text().toStdString();
      input([&] { taken = input::type_value(h, text); });
      if (!taken) mark(h);
    });
    e.widget = edit;
  }

  // Mode 4 lists the installed fonts; the model takes them so the program reads the choice.
  void build_combo_box(std::int32_t h, const Widget& w, QWidget* parent, Entry& e) {
    auto* combo = new QComboBox(parent);
    tag(combo, h);
    if (w.mode == 4 && w.entries.empty())
      for (const QString& family : QFontDatabase::families()) set_list_entry(h, list_append, family.toStdString());
    QObject::connect(combo, &QComboBox::activated, [this, h](int index) {
      bool ok = false;
      input([&] { ok = input::choose_list_entry(h, index + 1); });
      if (!ok) mark(h);
    });
    e.widget = combo;
  }

  void build_toggle_button(std::int32_t h, QWidget* parent, Entry& e) {
    auto* box = new QCheckBox(parent);
    tag(box, h);
    QObject::connect(box, &QCheckBox::clicked, [this, h](bool on) {
      bool ok = false;
      input([&] { ok = input::set_toggle(h, on ? 1 : 0); });
      if (!ok) mark(h);
    });
    e.widget = box;
  }

  void build_push_button(std::int32_t h, QWidget* parent, Entry& e) {
    auto* button = new QPushButton(parent);
    tag(button, h);
    QObject::connect(button, &QPushButton::clicked, [this, h] { input([&] { input::click(h); }); });
    e.widget = button;
  }

  // Value and text arrays: clicks, edits and marked blocks of cells go to the model.
  void build_table(std::int32_t h, QWidget* parent, Entry& e) {
    auto* table = new QTableWidget(parent);
    tag(table, h);
    // The model's marked block follows the table's selection: a block of several cells is marked,
    // one cell or none leaves the current cell as the selection. A click or a move selects the
    // cell alone in the model; a selection a modifier key extended is told again after it.
    const auto tell_selection = [h, table] {
      const auto ranges = table->selectedRanges();
      if (ranges.isEmpty()) {
        input::mark_cells(h, 0, 0, 0, 0);
        return;
      }
      int top = ranges[0].topRow(), left = ranges[0].leftColumn(), bottom = ranges[0].bottomRow(),
          right = ranges[0].rightColumn();
      for (const auto& r : ranges) {
        top = std::min(top, r.topRow());
        left = std::min(left, r.leftColumn());
        bottom = std::max(bottom, r.bottomRow());
        right = std::max(right, r.rightColumn());
      }
      if (bottom > top || right > left) {
        input::mark_cells(h, left + 1, top + 1, right - left + 1, bottom - top + 1);
      } else {
        input::mark_cells(h, 0, 0, 0, 0);
      }
    };
    QObject::connect(table, &QTableWidget::cellClicked, [this, h, tell_selection](int row, int column) {
      input([&] {
        input::click_cell(h, column + 1, row + 1);
        tell_selection();
      });
    });
    QObject::connect(table, &QTableWidget::itemChanged, [this, h](QTableWidgetItem* item) {
      if (syncing_) return;
      const int row = item->row(), column = item->column();
      const std::string text = item->text().toStdString();
      input([&] { input::edit_cell(h, column + 1, row + 1, text); });
      mark(h);  // shows the cell as the model keeps it (formatted, or the old value when refused)
    });
    // The model follows the current cell as the user moves it (Tab, Return, the arrows), so that
    // the next sync does not put it back and the value typed next lands where it is typed.
    QObject::connect(table, &QTableWidget::currentCellChanged, [this, h, tell_selection](int row, int column, int, int) {
      if (syncing_ || row < 0 || column < 0) return;
      input::move_to_cell(h, column + 1, row + 1);
      tell_selection();
    });
    QObject::connect(table, &QTableWidget::itemSelectionChanged, [this, tell_selection] {
      if (syncing_) return;
      tell_selection();
    });
    e.widget = table;
    e.container = table;
  }

  void build_tree_view(std::int32_t h, QWidget* parent, Entry& e) {
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tag(tree, h);
    QObject::connect(tree, &QTreeWidget::itemClicked, [this](QTreeWidgetItem* item, int) {
      const std::int32_t entry_handle = item->data(0, Qt::UserRole).toInt();
      if (entry_handle > 0) input([&] { input::click(entry_handle); });
    });
    e.widget = tree;
  }

  void build_tree_entry(std::int32_t h, const Widget& w, Entry& e) {
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, h);
    Entry* p = entry(w.parent);
    if (p != nullptr && p->item != nullptr)
      p->item->addChild(item);
    else if (p != nullptr && p->widget)
      static_cast<QTreeWidget*>(p->widget.data())->addTopLevelItem(item);
    e.item = item;
  }

  void build_graphics_frame(std::int32_t h, QWidget* parent, Entry& e) {
    auto* frame = new FrameWidget(h, parent);
    frame->after_input = [this] { input([] {}); };
    tag(frame, h);
    e.widget = frame;
  }

  // ---- applying the model -------------------------------------------------------------------
  static bool placed_absolutely(const Widget& w) {
    switch (w.kind) {
      case widget_kind::icon:
      case widget_kind::panel:
      case widget_kind::tab_box:
      case widget_kind::text_entry:
      case widget_kind::value_entry:
      case widget_kind::combo_box:
      case widget_kind::toggle_button:
      case widget_kind::push_button:
      case widget_kind::value_array:
      case widget_kind::text_array:
      case widget_kind::tree_view:
      case widget_kind::graphics_frame:
        return true;
      default:
        return false;
    }
  }

  bool embedded_in_cell(std::int32_t h) const {
    const Widget* w = find_widget(h);
    const Widget* p = w ? find_widget(w->parent) : nullptr;
    if (p == nullptr || (p->kind != widget_kind::value_array && p->kind != widget_kind::text_array)) return false;
    for (const Cell& c : p->cells)
      if (c.attributes.embedded_widget == h) return true;
    return false;
  }

  // Whether the list h shares its place with another list of its panel: the masks stack
  // alternative lists there, and one that does not apply is then left out rather than greyed, so
  // that two lists that do not apply are not drawn over each other.
  bool stacked_list(std::int32_t h, const Widget& w) const {
    if (w.kind != widget_kind::combo_box || !placed_absolutely(w) || embedded_in_cell(h)) return false;
    for (const std::int32_t other : children_of(w.parent)) {
      const Widget* o = find_widget(other);
      if (other == h || o == nullptr || o->kind != widget_kind::combo_box || !placed_absolutely(*o)) continue;
      if (o->x < w.x + w.width && w.x < o->x + o->width && o->y == w.y) return true;
    }
    return false;
  }

  void apply_common(std::int32_t h, const Widget& w, QWidget* q) {
    const bool list_like =
        w.kind == widget_kind::value_array || w.kind == widget_kind::text_array || w.kind == widget_kind::combo_box;
    if (placed_absolutely(w) && !embedded_in_cell(h)) {
      int height = px(w.height);
      if (w.kind == widget_kind::combo_box) height = std::min(height, std::max(q->sizeHint().height(), px(20)));
      q->setGeometry(px(w.x), px(w.y), px(std::max(w.width, 0)), std::max(height, 0));
    }
    if (w.font.size > 0 || !w.font.face.empty() || w.font.bold != 0) {
      QFont f = q->font();
      if (!w.font.face.empty()) f.setFamily(shown_face(w.font.face));
      if (w.font.size > 0) f.setPointSize(w.font.size);
      f.setBold(w.font.bold != 0);
      q->setFont(f);
    }
    if (!w.tool_tip.empty()) q->setToolTip(qs(w.tool_tip));
    // A list or toggle made for a table's cells shows only while a cell holds it.
    const Widget* parent = find_widget(w.parent);
    const bool cell_widget_out =
        parent != nullptr && (parent->kind == widget_kind::value_array || parent->kind == widget_kind::text_array) &&
        !embedded_in_cell(h);
    const bool hidden = (w.status == status_hidden && (!list_like || stacked_list(h, w))) || cell_widget_out;
    const bool enabled = w.status == status_available || w.status == status_selected;
    q->setEnabled(enabled);
    // A list that does not apply stays greyed in its place; the masks stack alternative lists at
    // one place, so the one in use goes on top of it.
    if (w.kind == widget_kind::combo_box && placed_absolutely(w) && !embedded_in_cell(h)) {
      if (w.status == status_hidden) q->lower();
      if (enabled) q->raise();
    }
    if (w.kind != widget_kind::master_window && w.kind != widget_kind::dialogue_box &&
        w.kind != widget_kind::tab_page && w.kind != widget_kind::menu_bar && w.kind != widget_kind::status_bar)
      q->setVisible(!hidden);
  }

  // Where a secondary window of this size opens so that it lies wholly on the screen, with its
  // frame and title bar: its own place where that fits, else moved up and left as far as needed
  // (a window larger than the screen keeps its top left corner on the screen). The model keeps its
  // geometry.
  static QPoint inside_screen(const QWidget* q, QPoint place, QSize size) {
    const QScreen* screen = q->screen() != nullptr ? q->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return place;
    const QRect room = screen->availableGeometry();
    QMargins frame = q->windowHandle() != nullptr ? q->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull()) frame = QMargins(4, 30, 4, 4);  // not yet mapped: a usual window manager's frame
    // A window's place is that of its frame's top left corner.
    const int right = room.left() + room.width() - frame.left() - frame.right() - size.width();
    const int bottom = room.top() + room.height() - frame.top() - frame.bottom() - size.height();
    place.setX(std::max(std::min(place.x(), right), room.left()));
    place.setY(std::max(std::min(place.y(), bottom), room.top()));
    return place;
  }

  void update(std::int32_t h) {
    Entry* e = entry(h);
    const Widget* w = find_widget(h);
    if (e == nullptr || w == nullptr) return;
    QWidget* q = e->widget.data();
    switch (w->kind) {
      case widget_kind::master_window:
      case widget_kind::dialogue_box: {
        if (q == nullptr) return;
        q->setWindowTitle(qs(w->title));
        if (!w->icon.empty()) q->setWindowIcon(icon_of(w->icon));
        // The model's geometry is applied when it changes, and never to a maximised window: each
        // redraw (a new title when a task is opened) moved and sized the window anew, so the
        // window manager's maximised window was drawn smaller than its frame, the status bar
        // above the bottom and stale pixels below it.
        const QRect geometry(w->x, w->y, w->width, w->height);
        if (w->width > 0 && w->height > 0 && !q->isMaximized() && !q->isFullScreen() &&
            q->property("gm_geometry").toRect() != geometry) {
          q->setProperty("gm_geometry", geometry);
          const QSize size(px(w->width), px(w->height));
          QPoint place(px(w->x), px(w->y));
          if (w->kind == widget_kind::dialogue_box) place = inside_screen(q, place, size);
          q->move(place);
          q->resize(size);
        }
        q->setEnabled(w->status != status_grey);
        const bool show = w->shown && w->status != status_hidden &&
                          !(w->kind == widget_kind::master_window && widget_model.master_closed);
        if (show) {
          if (w->display_state == 3)
            q->showMaximized();
          else
            q->show();
        } else {
          q->hide();
        }
        return;
      }
      case widget_kind::menu_entry:
      case widget_kind::menu_separator:
        if (e->action) {
          if (w->kind == widget_kind::menu_entry) e->action->setText(caption_with_mnemonic(w->title, w->mnemonic));
          e->action->setToolTip(qs(w->tool_tip));
          e->action->setVisible(w->status != status_hidden);
          e->action->setEnabled(w->status == status_available || w->status == status_selected);
        }
        return;
      case widget_kind::pulldown_menu:
        if (e->menu) e->menu->setEnabled(w->status != status_grey);
        return;
      case widget_kind::menu_bar:
      case widget_kind::tool_bar:
        if (q != nullptr) {
          q->setVisible(w->status != status_hidden);
          q->setEnabled(w->status != status_grey);
        }
        return;
      case widget_kind::tool_bar_button:
        if (auto* b = qobject_cast<QToolButton*>(q)) {
          QIcon icon = icon_of(w->icon);
          if (icon.isNull())
            b->setText(qs(w->tool_tip.empty() ? w->icon : w->tool_tip).left(2));
          else
            b->setIcon(icon);
          b->setToolTip(qs(w->tool_tip));
          b->setEnabled(w->status == status_available || w->status == status_selected);
          b->setCheckable(w->status == status_selected);
          b->setChecked(w->status == status_selected);
          b->setVisible(w->status != status_hidden);
        }
        return;
      case widget_kind::status_bar:
        for (std::size_t i = 0; i < e->panes.size(); ++i)
          if (e->panes[i]) e->panes[i]->setText(i < w->pane_texts.size() ? qs(w->pane_texts[i]) : QString());
        return;
      case widget_kind::tab_page: {
        const Widget* tab_model = find_widget(w->parent);
        Entry* tab_entry = entry(w->parent);
        auto* tabs = tab_entry ? qobject_cast<QTabWidget*>(tab_entry->widget.data()) : nullptr;
        if (tabs == nullptr || q == nullptr) return;
        const int index = tabs->indexOf(q);
        tabs->setTabText(index, qs(w->title));
        tabs->setTabVisible(index, w->status != status_hidden);
        tabs->setTabEnabled(index, w->status != status_grey && w->status != status_hidden);
        if (tab_model != nullptr && tab_model->selected == h) tabs->setCurrentIndex(index);
        return;
      }
      case widget_kind::tree_entry:
        if (e->item != nullptr) {
          e->item->setText(0, qs(w->title.empty() ? w->text : w->title));
          e->item->setHidden(w->status == status_hidden);
          e->item->setDisabled(w->status == status_grey);
          if (w->status == status_selected && e->item->treeWidget()) e->item->treeWidget()->setCurrentItem(e->item);
        }
        return;
      default:
        break;
    }
    if (q == nullptr) return;
    apply_common(h, *w, q);
    switch (w->kind) {
      case widget_kind::icon: {
        auto* label = static_cast<QLabel*>(q);
        QIcon icon = icon_of(w->icon);
        if (!icon.isNull())
          label->setPixmap(icon.pixmap(QSize(px(std::max(w->width, 1)), px(std::max(w->height, 1)))));
        else
          label->setText(qs(w->title));
        break;
      }
      case widget_kind::panel:
        if (auto* group = qobject_cast<QGroupBox*>(q)) group->setTitle(qs(w->title));
        break;
      case widget_kind::tab_box:
        for (std::int32_t page : children_of(h)) {
          ensure(page);
          update(page);
        }
        break;
      case widget_kind::text_entry:
        update_text_entry(*e, *w, q);
        break;
      case widget_kind::value_entry: {
        auto* edit = static_cast<QLineEdit*>(q);
        const QString shown = w->cleared ? QString() : qs(format_value(w->value, w->decimals));
        if (edit->text() != shown) edit->setText(shown);
        break;
      }
      case widget_kind::combo_box: {
        auto* combo = static_cast<QComboBox*>(q);
        QStringList items;
        for (const std::string& s : w->entries) items << qs(s);
        QStringList now;
        for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
        if (now != items) {
          combo->clear();
          combo->addItems(items);
        }
        combo->setCurrentIndex(w->selected >= 1 && w->selected <= combo->count() ? w->selected - 1 : -1);
        break;
      }
      case widget_kind::toggle_button: {
        auto* box = static_cast<QCheckBox*>(q);
        box->setText(qs(w->title));
        box->setChecked(w->toggle != 0 || w->status == status_selected);
        break;
      }
      case widget_kind::push_button:
        static_cast<QPushButton*>(q)->setText(caption_with_mnemonic(w->title, w->mnemonic));
        break;
      case widget_kind::value_array:
      case widget_kind::text_array:
        update_table(h, *e, *w, static_cast<QTableWidget*>(q));
        break;
      case widget_kind::tree_view:
        for (std::int32_t child : children_of(h)) ensure(child);
        break;
      case widget_kind::graphics_frame:
        q->setCursor(enq_gui_cursor(h) == gino::cursor_grab ? Qt::OpenHandCursor : Qt::ArrowCursor);
        q->setMouseTracking(w->codes.move != 0);
        q->update();
        break;
      default:
        break;
    }
  }

  void update_text_entry(Entry& e, const Widget& w, QWidget* q) {
    if (auto* label = qobject_cast<QLabel*>(q)) {
      label->setText(qs(w.text));
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(q)) {
      if (w.capacity > 0) edit->setMaxLength(std::min(w.capacity, 32767));
      if (edit->text().toStdString() != w.text) edit->setText(qs(w.text));
      return;
    }
    auto* browser = qobject_cast<QTextBrowser*>(q);
    if (browser == nullptr) return;
    const std::string& source = !w.rtf.empty() ? w.rtf : w.text;
    if (!e.reading || e.shown_source != source) {
      e.shown_source = source;
      if (is_rtf(source)) {
        e.reading = std::make_unique<RtfReading>(read_rtf(source, *browser->document()));
      } else {
        browser->setPlainText(qs(source));
        e.reading.reset();
      }
    }
    QTextCursor cursor(browser->document());
    auto doc_pos = [&](std::int32_t p) {
      if (e.reading) return document_position(*e.reading, p);
      return std::clamp<int>(p, 0, browser->document()->characterCount() - 1);
    };
    cursor.setPosition(doc_pos(w.selection_start));
    cursor.setPosition(doc_pos(w.selection_end), QTextCursor::KeepAnchor);
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
  }

  void update_table(std::int32_t h, Entry& e, const Widget& w, QTableWidget* table) {
    if (table->rowCount() != w.rows) table->setRowCount(w.rows);
    if (table->columnCount() != w.columns) table->setColumnCount(w.columns);
    QStringList columns, rows;
    for (int c = 0; c < w.columns; ++c)
      columns << (c < static_cast<int>(w.column_titles.size()) ? qs(w.column_titles[c]) : QString());
    for (int r = 0; r < w.rows; ++r)
      rows << (r < static_cast<int>(w.row_titles.size()) ? qs(w.row_titles[r]) : QString());
    table->setHorizontalHeaderLabels(columns);
    table->setVerticalHeaderLabels(rows);
    table->horizontalHeader()->setVisible(w.column_title_height > 0);
    if (w.column_title_height > 0) table->horizontalHeader()->setFixedHeight(px(w.column_title_height));
    table->verticalHeader()->setVisible(w.row_title_width > 0);
    if (w.row_title_width > 0) table->verticalHeader()->setFixedWidth(px(w.row_title_width));
    // Scroll mode -1: a table without scroll bars.
    const auto scroll = w.props.find(0);
    if (scroll != w.props.end() && scroll->second == -1) {
      table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    for (int c = 0; c < w.columns && c < static_cast<int>(w.column_widths.size()); ++c)
      table->setColumnWidth(c, px(w.column_widths[c]));
    for (int r = 0; r < w.rows && r < static_cast<int>(w.row_heights.size()); ++r)
      table->setRowHeight(r, px(w.row_heights[r]));
    std::map<std::pair<int, int>, std::int32_t> wanted;
    for (int c = 0; c < w.columns; ++c)
      for (int r = 0; r < w.rows; ++r) {
        const Cell& cell = w.cells[static_cast<std::size_t>(c * w.rows + r)];
        QTableWidgetItem* item = table->item(r, c);
        if (item == nullptr) {
          item = new QTableWidgetItem;
          table->setItem(r, c, item);
        }
        const QString text = cell.filled ? qs(cell.text) : QString();
        if (item->text() != text) item->setText(text);
        item->setBackground(colour_word(cell.attributes.background));
        item->setForeground(colour_word(cell.attributes.foreground));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (cell.attributes.editable != 0) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        item->setTextAlignment(cell.attributes.type == 0 ? (Qt::AlignRight | Qt::AlignVCenter)
                                                         : (Qt::AlignLeft | Qt::AlignVCenter));
        if (cell.attributes.embedded_widget != 0 && is_live(cell.attributes.embedded_widget))
          wanted[{r, c}] = cell.attributes.embedded_widget;
      }
    // Embedded widgets sit in a holder per cell, so taking one out never deletes it.
    for (auto it = e.cell_widgets.begin(); it != e.cell_widgets.end();) {
      auto want = wanted.find(it->first);
      if (want == wanted.end() || want->second != it->second) {
        if (Entry* inner = entry(it->second); inner != nullptr && inner->widget) {
          inner->widget->hide();
          inner->widget->setParent(table);
        }
        table->removeCellWidget(it->first.first, it->first.second);
        it = e.cell_widgets.erase(it);
      } else {
        ++it;
      }
    }
    for (const auto& [cell, handle] : wanted) {
      if (e.cell_widgets.count(cell) != 0) continue;
      ensure(handle);
      Entry* inner = entry(handle);
      if (inner == nullptr || !inner->widget) continue;
      auto* holder = new QWidget;
      auto* layout = new QHBoxLayout(holder);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(inner->widget);
      table->setCellWidget(cell.first, cell.second, holder);
      inner->widget->show();
      e.cell_widgets[cell] = handle;
      update(handle);
    }
    if (w.current_column >= 1 && w.current_row >= 1 &&
        (table->currentRow() != w.current_row - 1 || table->currentColumn() != w.current_column - 1)) {
      // A cell the program makes current above the rows in sight is shown at the bottom, with
      // the rows above it: one made current on the way back from the last row ("Last löschen")
      // would otherwise stand at the top edge, the rows above it scrolled out of sight.
      const int first_shown = table->rowAt(0);
      // The cell made current is selected alone, unless the model still marks a block: that
      // stays shown marked, as the edit commands take it.
      if (w.mark_columns > 0 && w.mark_rows > 0) {
        table->setCurrentCell(w.current_row - 1, w.current_column - 1, QItemSelectionModel::NoUpdate);
        table->clearSelection();
        table->setRangeSelected(QTableWidgetSelectionRange(w.mark_row - 1, w.mark_column - 1,
                                                           w.mark_row + w.mark_rows - 2,
                                                           w.mark_column + w.mark_columns - 2),
                                true);
      } else {
        table->setCurrentCell(w.current_row - 1, w.current_column - 1);
      }
      if (first_shown >= 0 && w.current_row - 1 < first_shown)
        table->scrollTo(table->model()->index(w.current_row - 1, w.current_column - 1),
                        QAbstractItemView::PositionAtBottom);
    }
    (void)h;
  }

  void apply_focus() {
    const std::int32_t active = widget_model.active_widget;
    if (active == last_active_) return;
    last_active_ = active;
    if (Entry* e = entry(active); e != nullptr && e->widget) put_focus(e->widget.data());
  }

  void erase(std::int32_t h) {
    dirty_.erase(h);
    frames_.erase(h);
    auto it = entries_.find(h);
    if (it == entries_.end()) return;
    Entry e = std::move(it->second);
    entries_.erase(it);
    for (auto& [other, entry] : entries_)
      for (auto c = entry.cell_widgets.begin(); c != entry.cell_widgets.end();)
        c = c->second == h ? entry.cell_widgets.erase(c) : std::next(c);
    if (e.item != nullptr) delete e.item;
    if (e.action) delete e.action.data();
    if (e.menu) e.menu->deleteLater();
    if (e.kind == widget_kind::menu_bar && e.widget) {
      static_cast<QMenuBar*>(e.widget.data())->clear();
      return;
    }
    if (e.kind == widget_kind::status_bar) {
      for (auto& p : e.panes)
        if (p) p->deleteLater();
      return;
    }
    if (e.widget) {
      e.widget->hide();
      e.widget->deleteLater();
    }
  }

  std::map<std::int32_t, Entry> entries_;
  std::set<std::int32_t> frames_;  // the graphics frames among them, which a flush paints
  std::set<std::int32_t> dirty_;
  bool scheduled_ = false;
  bool syncing_ = false;
  std::int32_t last_active_ = 0;
  double scale_ = 1.0;  // the screen's pixels per kit pixel
  std::vector<QEventLoop*> loops_;
  InputFilter filter_;
  KeyFilter keys_;
  TabStyle tab_style_;
  QObject context_;  // owns the deferred syncs, so none outlives the view
};

double pixels_per_kit_pixel() { return g_active != nullptr ? g_active->scale() : 1.0; }

}  // namespace

QApplication& ensure_application() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr) {
    static int argc = 1;
    static char name[] = "pellisto";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
  }
  // The desktop shell matches the program's windows to its installed menu entry, pellisto.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("pellisto"));
  // Qt's own dialogs (the file browser, its replace question) speak German as the program does,
  // whoever made the application (the program's start makes it with its own arguments).
  static QApplication* translated = nullptr;
  if (translated != app) {
    translated = app;
    auto* german = new QTranslator(app);
    if (german->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      QCoreApplication::installTranslator(german);
  }
  return *app;
}

std::unique_ptr<view> make_view() {
  ensure_application();
  return std::make_unique<QtView>();
}

bool qt_view_active() { return g_active != nullptr && &current_view() == static_cast<view*>(g_active); }

double layout_scale() { return qt_view_active() ? pixels_per_kit_pixel() : 1.0; }

void sync() {
  if (qt_view_active()) g_active->sync();
}

QWidget* widget_of(std::int32_t handle) {
  if (!qt_view_active()) return nullptr;
  g_active->sync();
  Entry* e = g_active->entry(handle);
  return e ? e->widget.data() : nullptr;
}

QAction* action_of(std::int32_t handle) {
  if (!qt_view_active()) return nullptr;
  g_active->sync();
  Entry* e = g_active->entry(handle);
  return e ? e->action.data() : nullptr;
}

QTreeWidgetItem* tree_item_of(std::int32_t handle) {
  if (!qt_view_active()) return nullptr;
  g_active->sync();
  Entry* e = g_active->entry(handle);
  return e ? e->item : nullptr;
}

const RtfReading* rich_reading_of(std::int32_t handle) {
  if (!qt_view_active()) return nullptr;
  g_active->sync();
  Entry* e = g_active->entry(handle);
  return e ? e->reading.get() : nullptr;
}

QString box_text(const std::string& text) { return qs(text).replace('|', '\n'); }

QStringList file_filters(const std::string& filter) {
  QStringList parts = qs(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i].trimmed().replace(';', ' ');
    QString description = parts[i + 1].trimmed();
    if (pattern.isEmpty()) continue;
    out << QStringLiteral("%1 (%2)").arg(description.isEmpty() ? pattern : description, pattern);
  }
  if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty() && parts.size() == 1) out << parts.back().trimmed();
  return out;
}

bool start_view(int& argc, char** argv) {
  // A display, or a Qt platform named for the run (offscreen in the tests).
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!sys::display_available() && (platform == nullptr || *platform == '\0')) return false;
  if (QCoreApplication::instance() == nullptr && argc > 0 && argv != nullptr) new QApplication(argc, argv);
  ensure_application();
  set_view(make_view());
  return true;
}

}  // namespace gm::qt
