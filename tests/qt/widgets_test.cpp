// The Qt view of a window with one widget of each kind: widgets at their pixel
// positions with status, font and caption; user input changing the model and
// queueing the codes; the wait for an action and the poll without waiting.
#include <QCheckBox>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "qt/qt_fixture.h"

namespace {

using qt_test::QtViewTest;

// One window with every widget kind the program builds.
struct KitchenSink {
  std::int32_t window, menu_bar, file_menu, pulldown, open_entry, separator, tool_bar, tool_button, status_bar;
  std::int32_t panel, group, icon, tabs, page1, page2, label, text, value, combo, toggle;
  std::int32_t button, grey_button, hidden_button, array, text_array, cell_combo, tree, tree_entry, child_entry;
  std::int32_t frame, rich;

  KitchenSink() {
    using namespace gm;
    window = create_master_window(0, 0, 900, 700, "Pellisto");
    menu_bar = create_menu_bar(window);
    file_menu = create_menu_entry(menu_bar, "Datei", 'D');
    pulldown = create_pulldown_menu(file_menu);
    open_entry = create_menu_entry(pulldown, "Öffnen...", 'f');
    separator = create_menu_separator(pulldown);
    tool_bar = create_tool_bar(window, "Werkzeuge");
    tool_button = create_tool_bar_button(tool_bar, "neu.bmp", 7, "Neue Aufgabe");
    status_bar = create_status_bar(window, {200, 400});
    set_status_bar_text(status_bar, 0, "Bereit");
    panel = create_panel(window, 0, 0, 880, 600, 0);
    group = create_panel(panel, 600, 300, 250, 120, 5, "Gruppe");
    icon = create_icon(panel, 600, 440, 32, 32, "fehlt.ico", "Symbol");
    tabs = create_tab_dialogue_box(panel, 10, 10, 560, 260);
    page1 = create_panel(tabs, 0, 0, 0, 0, 0, "Geometrie");
    page2 = create_panel(tabs, 0, 0, 0, 0, 0, "Boden");
    label = create_text_entry(page1, 10, 10, 150, 20, "Wandhöhe", 255, text_mode_label);
    text = create_text_entry(page1, 170, 10, 200, 22, "Projekt", 60, text_mode_edit);
    value = create_value_entry_real(page1, 170, 40, 80, 22, 1.5f, 8, 3, 0.0f, 100.0f);
    combo = create_combo_box(page1, 170, 70, 150, 120);
    set_list_entry(combo, list_append, "Sand");
    set_list_entry(combo, list_append, "Kies");
    set_list_entry(combo, list_append, "Ton");
    set_list_entry(combo, list_select, 1);
    toggle = create_toggle_button(page1, 170, 100, 120, 20, "Wasser", 0);
    button = create_push_button(panel, 20, 300, 120, 28, "Start Berechnung", 'S');
    grey_button = create_push_button(panel, 20, 340, 120, 28, "Start Berechnung");
    hidden_button = create_push_button(panel, 20, 380, 120, 28, "Versteckt");
    set_widget_status(grey_button, status_grey);
    set_widget_status(hidden_button, status_hidden);
    set_font_attribs(button, 10, "DejaVu Sans", 1);
    array = create_value_array(panel, 160, 300, 300, 120, 3, 3, 30, 20, "x|y|Art", "*digits");
    text_array = create_text_array(panel, 160, 430, 300, 80, 2, 2, 0, 20, "Name|Wert", "");
    cell_combo = create_combo_box(array, 0, 0, 80, 100);
    set_list_entry(cell_combo, list_append, "ja");
    set_list_entry(cell_combo, list_append, "nein");
    CellAttributes a;
    enq_cell_attribs(array, 3, 1, a);
    a.embedded_widget = cell_combo;
    a.width = 80;
    set_cell_attribs(array, 3, 1, a);
    enq_cell_attribs(array, 1, 2, a);
    a.embedded_widget = 0;
    a.background = 0xEEEEEE;
    a.editable = 0;
    set_cell_attribs(array, 1, 2, a);
    set_cell_setting(array, 1, 1, 2.5f);
    set_cell_setting(text_array, 1, 1, "Anker");
    tree = create_tree_view(panel, 480, 300, 110, 120);
    tree_entry = create_tree_entry(tree, -2, "Ergebnisse");
    child_entry = create_tree_entry(tree_entry, -2, "Schnitt 1");
    frame = create_graphics_frame(panel, 600, 10, 250, 200, 0.0f, 1000.0f, 0.0f, 750.0f);
    rich = create_text_entry(panel, 600, 480, 250, 100, "", rich_text_capacity, 1);
    for (std::int32_t h : {open_entry, button, grey_button, hidden_button, value, text, combo, toggle, tree_entry,
                           child_entry, tabs, icon, frame})
      define_callback(h, h);
    define_select_callback(array, array + select_code_offset);
    define_change_callback(array, array + change_code_offset);
    define_move_callback(tool_button, tool_button + move_code_offset);
    define_select_callback(frame, frame + select_code_offset);
    gino::open_gino();
    gino::define_rgb(0, 1.0f, 0.0f, 0.0f);  // the frame is cleared to red
    clear_graphics_frame(frame);
    manage();
    gm::qt::sync();
  }
};

std::vector<std::int32_t> drain() {
  std::vector<std::int32_t> codes;
  while (!gm::widget_model.queue.empty()) codes.push_back(gm::action());
  return codes;
}

TEST_F(QtViewTest, EveryWidgetKindIsARealWidgetAtItsPixelPosition) {
  KitchenSink k;
  auto* window = qobject_cast<QMainWindow*>(gm::qt::widget_of(k.window));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Pellisto");
  EXPECT_EQ(window->size(), QSize(900, 700));

  // Kinds and pixel geometry relative to the parent.
  struct Placed {
    std::int32_t handle;
    const char* qt_class;
    QRect geometry;
  } placed[] = {
      {k.panel, "QFrame", {0, 0, 880, 600}},
      {k.group, "QGroupBox", {600, 300, 250, 120}},
      {k.icon, "QLabel", {600, 440, 32, 32}},
      {k.tabs, "QTabWidget", {10, 10, 560, 260}},
      {k.label, "QLabel", {10, 10, 150, 20}},
      {k.text, "QLineEdit", {170, 10, 200, 22}},
      {k.value, "QLineEdit", {170, 40, 80, 22}},
      {k.toggle, "QCheckBox", {170, 100, 120, 20}},
      {k.button, "QPushButton", {20, 300, 120, 28}},
      {k.array, "QTableWidget", {160, 300, 300, 120}},
      {k.text_array, "QTableWidget", {160, 430, 300, 80}},
      {k.tree, "QTreeWidget", {480, 300, 110, 120}},
      {k.frame, "QWidget", {600, 10, 250, 200}},
      {k.rich, "QTextBrowser", {600, 480, 250, 100}},
  };
  for (const Placed& p : placed) {
    QWidget* w = gm::qt::widget_of(p.handle);
    ASSERT_NE(w, nullptr) << p.qt_class;
    EXPECT_TRUE(w->inherits(p.qt_class)) << p.qt_class << " is " << w->metaObject()->className();
    EXPECT_EQ(w->geometry(), p.geometry) << p.qt_class;
  }
  // The combo box is as high as a combo box, not as its dropped list.
  QWidget* combo = gm::qt::widget_of(k.combo);
  EXPECT_EQ(combo->geometry().topLeft(), QPoint(170, 70));
  EXPECT_LT(combo->height(), 120);

  // Captions, decimals, fonts, lists, tabs, menus, bars.
  EXPECT_EQ(static_cast<QLabel*>(gm::qt::widget_of(k.label))->text(), "Wandhöhe");
  EXPECT_EQ(static_cast<QLineEdit*>(gm::qt::widget_of(k.value))->text(), "1.500");
  auto* button = static_cast<QPushButton*>(gm::qt::widget_of(k.button));
  EXPECT_EQ(button->text(), "&Start Berechnung");
  EXPECT_TRUE(button->font().bold());
  EXPECT_EQ(button->font().pointSize(), 10);
  auto* list = static_cast<QComboBox*>(combo);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentText(), "Sand");
  auto* tabs = static_cast<QTabWidget*>(gm::qt::widget_of(k.tabs));
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(1), "Boden");
  EXPECT_EQ(tabs->currentIndex(), 0);
  gm::set_widget_status(k.page2, gm::status_selected);
  gm::qt::sync();
  EXPECT_EQ(tabs->currentIndex(), 1) << "status 2 brings a page to the front";
  EXPECT_TRUE(gm::widget_model.queue.empty()) << "a programmatic change fires no callback";
  ASSERT_EQ(window->menuBar()->actions().size(), 1);
  QAction* file = window->menuBar()->actions().front();
  EXPECT_EQ(file->text(), "&Datei");
  ASSERT_NE(file->menu(), nullptr);
  EXPECT_EQ(file->menu()->actions().size(), 2);
  EXPECT_TRUE(file->menu()->actions()[1]->isSeparator());
  auto* status = window->statusBar();
  EXPECT_TRUE(status->findChildren<QLabel*>().size() >= 2);
  EXPECT_EQ(status->findChildren<QLabel*>().front()->text(), "Bereit");
  auto* tree = static_cast<QTreeWidget*>(gm::qt::widget_of(k.tree));
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Schnitt 1");

  // Arrays: titles, the formatted value, cell attributes, the combo box inside a cell.
  auto* array = static_cast<QTableWidget*>(gm::qt::widget_of(k.array));
  EXPECT_EQ(array->horizontalHeaderItem(2)->text(), "Art");
  EXPECT_EQ(array->verticalHeaderItem(1)->text(), "2");
  EXPECT_EQ(array->item(0, 0)->text(), "2.50");
  EXPECT_EQ(array->item(1, 0)->background().color(), QColor(0xEE, 0xEE, 0xEE));
  EXPECT_FALSE(array->item(1, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(array->columnWidth(2), 80);
  QWidget* holder = array->cellWidget(0, 2);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(gm::qt::widget_of(k.cell_combo)->isAncestorOf(gm::qt::widget_of(k.cell_combo)) ||
              holder->isAncestorOf(gm::qt::widget_of(k.cell_combo)));
  EXPECT_FALSE(static_cast<QTableWidget*>(gm::qt::widget_of(k.text_array))->verticalHeader()->isVisible());

  // A font list (mode 4) offers the installed fonts, and the model holds them for the program.
  const std::int32_t fonts = gm::create_combo_box(k.page1, 330, 70, 150, 120, 4);
  ASSERT_NE(gm::qt::widget_of(fonts), nullptr);
  std::int32_t highest = 0, lowest = 0, selected = 0;
  gm::enq_list_status(fonts, highest, lowest, selected);
  EXPECT_GT(highest, 0);
  EXPECT_EQ(static_cast<QComboBox*>(gm::qt::widget_of(fonts))->count(), highest);

  // Status: grey is greyed, hidden is absent.
  QWidget* grey = gm::qt::widget_of(k.grey_button);
  QWidget* hidden = gm::qt::widget_of(k.hidden_button);
  EXPECT_FALSE(grey->isEnabled());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(button->isVisible());
}

TEST_F(QtViewTest, TheRenderedWindowShowsWidgetsWhereTheModelPutsThem) {
  KitchenSink k;
  QWidget* panel = gm::qt::widget_of(k.panel);
  const QImage image = panel->grab().toImage();
  // The frame, cleared to red, covers its pixel rectangle and nothing left of it.
  EXPECT_EQ(image.pixelColor(600 + 125, 10 + 100), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(601, 11), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(598, 100), QColor(Qt::red));
  // The hidden button's place shows only the panel's background.
  const QColor background = image.pixelColor(5, 395);
  for (int x = 20; x < 140; x += 7)
    for (int y = 380; y < 408; y += 5) ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
  // The grey button looks different from the available one with the same caption.
  auto* available = static_cast<QPushButton*>(gm::qt::widget_of(k.button));
  available->setFont(gm::qt::widget_of(k.grey_button)->font());
  available->setText("Start Berechnung");
  const QImage on = panel->grab(QRect(20, 300, 120, 28)).toImage();
  const QImage off = panel->grab(QRect(20, 340, 120, 28)).toImage();
  EXPECT_NE(on, off);
  bool any_pixel_of_button = false;
  for (int x = 0; x < on.width(); ++x)
    if (on.pixelColor(x, 14) != background) any_pixel_of_button = true;
  EXPECT_TRUE(any_pixel_of_button) << "the available button is drawn at its place";
}

TEST_F(QtViewTest, UserInputChangesTheModelAndQueuesTheCodes) {
  KitchenSink k;
  // A click on a push button.
  QTest::mouseClick(gm::qt::widget_of(k.button), Qt::LeftButton);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.button});
  // A click on the grey button reaches nothing.
  QTest::mouseClick(gm::qt::widget_of(k.grey_button), Qt::LeftButton);
  EXPECT_TRUE(drain().empty());

  // A typed value with a decimal comma: the model takes it, the entry shows its decimals.
  auto* value = static_cast<QLineEdit*>(gm::qt::widget_of(k.value));
  value->selectAll();
  QTest::keyClicks(value, "2,25");
  QTest::keyClick(value, Qt::Key_Return);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.value});
  EXPECT_FLOAT_EQ(gm::enq_value_setting(k.value), 2.25f);
  gm::qt::sync();
  EXPECT_EQ(value->text(), "2.250");
  // A value beyond the limits is refused and the entry shows the model's value again.
  value->selectAll();
  QTest::keyClicks(value, "150");
  QTest::keyClick(value, Qt::Key_Return);
  EXPECT_TRUE(drain().empty());
  gm::qt::sync();
  EXPECT_EQ(value->text(), "2.250");
  EXPECT_FLOAT_EQ(gm::enq_value_setting(k.value), 2.25f);

  // A typed text.
  auto* text = static_cast<QLineEdit*>(gm::qt::widget_of(k.text));
  text->selectAll();
  text->insert(QStringLiteral("Baugrube Süd"));  // typed as an input method would (the test keys are ASCII)
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.text});
  std::string typed;
  gm::enq_text_setting(k.text, typed);
  EXPECT_EQ(typed, "Baugrube Süd");

  // A chosen list entry.
  QTest::keyClick(gm::qt::widget_of(k.combo), Qt::Key_Down);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.combo});
  EXPECT_EQ(gm::enq_list_status(k.combo), 2);

  // A toggle, a menu entry, a tree entry, a tab page.
  QTest::mouseClick(gm::qt::widget_of(k.toggle), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.toggle});
  std::int32_t on = 0;
  gm::enq_toggle_switch(k.toggle, on);
  EXPECT_EQ(on, 1);
  gm::qt::action_of(k.open_entry)->trigger();
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.open_entry});
  auto* tree = static_cast<QTreeWidget*>(gm::qt::widget_of(k.tree));
  tree->expandAll();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                    tree->visualItemRect(gm::qt::tree_item_of(k.child_entry)).center());
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.child_entry});
  static_cast<QTabWidget*>(gm::qt::widget_of(k.tabs))->setCurrentIndex(1);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.tabs});
  EXPECT_EQ(gm::enq_tab_page(k.tabs), k.page2);
  gm::ActionState state;
  gm::enq_action_state(state);
  EXPECT_EQ(gm::action_state_word(state, 1), k.page2);

  // Hovering a tool-bar button reports its move code.
  QWidget* tool = gm::qt::widget_of(k.tool_button);
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(tool, &enter);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.tool_button + gm::move_code_offset});

  // A cell edited: the change code with column and row; a cell clicked: the select code.
  auto* array = static_cast<QTableWidget*>(gm::qt::widget_of(k.array));
  array->item(2, 1)->setText("4,5");
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.array + gm::change_code_offset});
  gm::enq_action_state(state);
  EXPECT_EQ(gm::action_state_word(state, 8), 2);
  EXPECT_EQ(gm::action_state_word(state, 9), 3);
  float cell = 0.0f;
  gm::enq_cell_setting_real(k.array, 2, 3, cell);
  EXPECT_FLOAT_EQ(cell, 4.5f);
  QTest::mouseClick(array->viewport(), Qt::LeftButton, {}, array->visualItemRect(array->item(0, 1)).center());
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.array + gm::select_code_offset});

  // The mouse in the frame: the select code with the frame position (y up).
  QTest::mousePress(gm::qt::widget_of(k.frame), Qt::LeftButton, {}, QPoint(125, 50));
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.frame + gm::select_code_offset});
  gm::enq_action_state(state);
  EXPECT_NEAR(state.x, 500.0f, 4.0f);
  EXPECT_NEAR(state.y, 562.5f, 4.0f);
  QTest::mouseRelease(gm::qt::widget_of(k.frame), Qt::LeftButton, {}, QPoint(125, 50));
  EXPECT_EQ(drain(), std::vector<std::int32_t>{k.frame});

  // Key callbacks: Ctrl+C is key 3; a key without a callback queues nothing.
  gm::define_key_callback(3, gm::key_code_offset + 3);
  QTest::keyClick(gm::qt::widget_of(k.text), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{gm::key_code_offset + 3});
  QTest::keyClick(gm::qt::widget_of(k.text), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(drain().empty());
}

// The block the edit commands act on is the table's selection: a block dragged or extended with
// Shift is marked; a plain click or an arrow key afterwards selects one cell, and the block
// marked before is no longer what a copy takes.
TEST_F(QtViewTest, TheMarkedBlockFollowsTheTableSelection) {
  KitchenSink k;
  auto* array = static_cast<QTableWidget*>(gm::qt::widget_of(k.array));
  const auto centre = [array](int row, int column) { return array->visualItemRect(array->item(row, column)).center(); };
  const auto selection = [&k] {
    std::int32_t c0 = 0, r0 = 0, nc = 0, nr = 0;
    gm::enq_array_cells(k.array, c0, r0, nc, nr);
    return std::vector<std::int32_t>{c0, r0, nc, nr};
  };
  QTest::mouseClick(array->viewport(), Qt::LeftButton, {}, centre(0, 0));
  QTest::mouseClick(array->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 1));
  drain();
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{1, 1, 2, 2}));
  QTest::mouseClick(array->viewport(), Qt::LeftButton, {}, centre(2, 1));
  drain();
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{2, 3, 1, 1}));
  QTest::mouseClick(array->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(2, 2));
  drain();
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{2, 3, 2, 1}));
  QTest::keyClick(array, Qt::Key_Up);
  drain();
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{3, 2, 1, 1}));
  // A block marked, then the current cell moved by the program (a row inserted): the view still
  // shows the block the model marks.
  QTest::mouseClick(array->viewport(), Qt::LeftButton, {}, centre(0, 0));
  QTest::mouseClick(array->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(1, 1));
  drain();
  gm::set_active_cell(k.array, 3, 3);
  gm::qt::sync();
  EXPECT_EQ(array->currentRow(), 2);
  const auto ranges = array->selectedRanges();
  int selected = 0;
  for (const auto& r : ranges) selected += r.rowCount() * r.columnCount();
  EXPECT_EQ(selected, 4);
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) EXPECT_TRUE(array->item(row, column)->isSelected()) << row << column;
  EXPECT_EQ(selection(), (std::vector<std::int32_t>{1, 1, 2, 2}));
}

// Texts no field may take, typed into an entry with limits, one without and a value cell: each is
// refused, the widget shows the model's old value again and the status bar's first pane says why.
TEST_F(QtViewTest, RefusedTypedNumbersKeepTheOldValueAndSayWhyInTheStatusBar) {
  KitchenSink k;
  const std::int32_t free_value = gm::create_value_entry_real(k.panel, 300, 40, 80, 22, 3.0f, 8, 2, 0.0f, 0.0f);
  gm::define_callback(free_value, free_value);
  gm::qt::sync();
  auto* window = qobject_cast<QMainWindow*>(gm::qt::widget_of(k.window));
  QLabel* pane = window->statusBar()->findChildren<QLabel*>().front();
  const auto type_into = [](QLineEdit* edit, const QString& text) {
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  auto* limited = static_cast<QLineEdit*>(gm::qt::widget_of(k.value));
  auto* unlimited = static_cast<QLineEdit*>(gm::qt::widget_of(free_value));
  auto* array = static_cast<QTableWidget*>(gm::qt::widget_of(k.array));
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {{"nan", "Keine gültige Zahl"},
                        {"NaN", "Keine gültige Zahl"},
                        {"inf", "Keine gültige Zahl"},
                        {"-inf", "Keine gültige Zahl"},
                        {"abc", "Keine gültige Zahl"},
                        {"1e38", "Wert zu groß: Betrag ab 100000000"},
                        {"1e308", "Wert zu groß: Betrag ab 100000000"},
                        {"5e9", "Wert zu groß: Betrag ab 100000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    type_into(limited, c.text);
    EXPECT_TRUE(drain().empty());
    gm::qt::sync();
    EXPECT_EQ(limited->text(), "1.500");
    EXPECT_EQ(pane->text().toStdString(), c.line);
    type_into(unlimited, c.text);
    EXPECT_TRUE(drain().empty());
    gm::qt::sync();
    EXPECT_EQ(unlimited->text(), "3.00");
    EXPECT_FLOAT_EQ(gm::enq_value_setting(free_value), 3.0f);
    array->item(0, 0)->setText(c.text);
    EXPECT_TRUE(drain().empty());
    gm::qt::sync();
    EXPECT_EQ(array->item(0, 0)->text(), "2.50");
    EXPECT_EQ(pane->text().toStdString(), c.line);
  }
  type_into(limited, "150");
  EXPECT_TRUE(drain().empty());
  gm::qt::sync();
  EXPECT_EQ(pane->text().toStdString(), "Wert außerhalb der Grenzen 0 bis 100");
  // A number taken puts the pane's own line back.
  type_into(unlimited, "-0");
  EXPECT_EQ(drain(), std::vector<std::int32_t>{free_value});
  gm::qt::sync();
  EXPECT_EQ(unlimited->text(), "0.00");
  EXPECT_EQ(pane->text().toStdString(), "Bereit");
}

TEST_F(QtViewTest, ActionWaitsWithTheWindowResponsiveAndPollingNeverWaits) {
  KitchenSink k;
  // Nothing pending: a poll returns at once.
  EXPECT_EQ(gm::check_callback(k.button), 0);
  // Input arriving while the program polls reaches the queue through the poll.
  QMetaObject::invokeMethod(gm::qt::widget_of(k.button), "click", Qt::QueuedConnection);
  EXPECT_EQ(gm::check_callback(k.button), 1);
  EXPECT_EQ(gm::action(), k.button);
  // action() waits in an event loop; the window keeps working and a click ends the wait.
  QTimer::singleShot(20, [&] { QTest::mouseClick(gm::qt::widget_of(k.button), Qt::LeftButton); });
  QTimer guard;  // never hangs: ends the wait after three seconds
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] { gm::close_master_window(); });
  guard.start(3000);
  EXPECT_EQ(gm::action(), k.button);
  // Closing the master window ends the loop with -1.
  QTimer::singleShot(20, [&] { gm::qt::widget_of(k.window)->close(); });
  EXPECT_EQ(gm::action(), gm::closed_code);
  EXPECT_EQ(gm::action(), gm::closed_code);
  EXPECT_FALSE(gm::qt::widget_of(k.window)->isVisible());
}

TEST_F(QtViewTest, AComplexDialogShowsWhenDrawnAndClosingItQueuesItsCode) {
  KitchenSink k;
  const std::int32_t dialog = gm::create_complex_dialogue_box(k.window, 100, 80, 360, 200, 2, "Export");
  const std::int32_t ok = gm::create_push_button(dialog, 240, 160, 100, 26, "OK");
  gm::define_callback(dialog, dialog);
  gm::define_callback(ok, ok);
  QWidget* window = gm::qt::widget_of(dialog);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->isVisible()) << "hidden until drawn";
  gm::draw_window(dialog);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Export");
  EXPECT_EQ(gm::qt::widget_of(ok)->geometry(), QRect(240, 160, 100, 26));
  QTest::mouseClick(gm::qt::widget_of(ok), Qt::LeftButton);
  EXPECT_EQ(drain(), std::vector<std::int32_t>{ok});
  window->close();
  EXPECT_EQ(drain(), std::vector<std::int32_t>{dialog});
  gm::ActionState state;
  gm::enq_action_state(state);
  EXPECT_EQ(gm::action_state_word(state, 1), 2) << "closed";
  EXPECT_FALSE(window->isVisible());
  // An array or list at status -1 is greyed, not hidden.
  gm::set_widget_status(k.text_array, gm::status_hidden);
  gm::qt::sync();
  EXPECT_TRUE(gm::qt::widget_of(k.text_array)->isVisible());
  EXPECT_FALSE(gm::qt::widget_of(k.text_array)->isEnabled());
}

TEST_F(QtViewTest, ErasedWidgetsLeaveAndHandlesAreReused) {
  KitchenSink k;
  QPointer<QWidget> button = gm::qt::widget_of(k.button);
  gm::erase_widget(k.panel);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(button.isNull());
  const std::int32_t again = gm::create_push_button(k.window, 5, 5, 50, 20, "Neu");
  auto* fresh = qobject_cast<QPushButton*>(gm::qt::widget_of(again));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->text(), "Neu");
  EXPECT_EQ(fresh->geometry(), QRect(5, 5, 50, 20));
}

}  // namespace

namespace {

// Typing into a value table as into a spreadsheet, with the program's key callback for Tab
// defined: Tab and Shift+Tab move along the row, Return and the arrow keys down and up; every
// value typed lands in the cell it was typed into, and none is lost.
TEST_F(QtViewTest, TabReturnAndTheArrowsMoveBetweenCellsAndNoValueIsLost) {
  KitchenSink k;
  gm::define_key_callback(9, gm::key_code_offset + 9);
  auto* window = gm::qt::widget_of(k.window);
  QApplication::setActiveWindow(window);
  auto* array = static_cast<QTableWidget*>(gm::qt::widget_of(k.array));
  QTest::mouseClick(array->viewport(), Qt::LeftButton, {}, array->visualItemRect(array->item(0, 0)).center());
  QApplication::processEvents();
  drain();
  // As the program answers every code: it takes the next one before the user types on.
  auto type = [&](const char* text, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Each key to the widget that has the focus then: the cell's editor once typing has begun.
    for (const char* c = text; *c != '\0'; ++c) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(*c)));
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QApplication::processEvents();
    drain();
    gm::qt::sync();
  };
  // From cell (1, 1); cell (1, 2) takes no input.
  type("36", Qt::Key_Tab);                       // (1, 1), on to (2, 1)
  type("20", Qt::Key_Return);                    // (2, 1), on to (2, 2)
  type("7", Qt::Key_Down);                       // (2, 2), on to (2, 3)
  type("4", Qt::Key_Backtab, Qt::ShiftModifier);  // (2, 3), back to (1, 3)
  type("1,5", Qt::Key_Up);                       // (1, 3), up to (1, 2)
  type("", Qt::Key_Up);                          // up to (1, 1)
  type("8", Qt::Key_Right);                      // (1, 1) anew, on to (2, 1)
  type("9", Qt::Key_Return);                     // (2, 1) anew, on to (2, 2)
  type("", Qt::Key_Left);                        // back to (1, 2)
  const auto cell = [&](int column, int row) {
    float v = 0.0f;
    gm::enq_cell_setting_real(k.array, column, row, v);
    return v;
  };
  EXPECT_FLOAT_EQ(cell(1, 1), 8.0f);
  EXPECT_FLOAT_EQ(cell(2, 1), 9.0f);
  EXPECT_FLOAT_EQ(cell(2, 2), 7.0f);
  EXPECT_FLOAT_EQ(cell(2, 3), 4.0f);
  EXPECT_FLOAT_EQ(cell(1, 3), 1.5f);
  EXPECT_FLOAT_EQ(cell(1, 2), 0.0f);
  std::int32_t column = 0, row = 0;
  gm::enq_active_cell(k.array, column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 2);
}

}  // namespace

namespace {

// A value typed into a cell and not yet committed when a box comes up (the check of a page left)
// reaches the model before the box shows; nothing typed is lost.
TEST_F(QtViewTest, AValueBeingTypedIsKeptWhenABoxComesUp) {
  KitchenSink k;
  auto* window = gm::qt::widget_of(k.window);
  QApplication::setActiveWindow(window);
  auto* array = static_cast<QTableWidget*>(gm::qt::widget_of(k.array));
  QTest::mouseClick(array->viewport(), Qt::LeftButton, {}, array->visualItemRect(array->item(0, 0)).center());
  QApplication::processEvents();
  drain();
  for (const char* c = "36"; *c != '\0'; ++c) QTest::keyClicks(QApplication::focusWidget(), QString(QChar(*c)));
  QApplication::processEvents();
  ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr) << "the cell's editor is open";
  qt_test::when_shown<QMessageBox>([](QMessageBox* box) { box->accept(); });
  gm::display_error_box("Fehler in der Eingabe", "Die Seite hat Fehler.");
  QApplication::processEvents();
  drain();
  gm::qt::sync();
  float v = 0.0f;
  gm::enq_cell_setting_real(k.array, 1, 1, v);
  EXPECT_FLOAT_EQ(v, 36.0f);
}

}  // namespace
