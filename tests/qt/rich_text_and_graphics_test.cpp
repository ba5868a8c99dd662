// Rich text in the Qt view (fonts, colours, hidden markers, a table, a page
// break and an embedded metafile picture), frames painting their display lists,
// our metafile reader, and message boxes and the file browser as Qt dialogs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <algorithm>
#include <fstream>
#include <functional>
#include <utility>

#include "kit/gino_graphics.h"
#include "kit/gm_frames.h"
#include "kit/qt/display_list_painter.h"
#include "kit/qt/wmf_reader.h"
#include "kit/rtf_reduction.h"
#include "kit/wmf_writer.h"
#include "qt/qt_fixture.h"

namespace {

using qt_test::QtViewTest;

gino::Primitive red_square() {
  gino::Primitive p;
  p.kind = gino::primitive_kind::polygon;
  p.colour = {1.0f, 0.0f, 0.0f};
  p.points = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  return p;
}

std::string hex_of(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += digits[b >> 4];
    out += digits[b & 15];
    if (i % 40 == 39) out += '\n';
  }
  return out;
}

// A document as the program writes one: hidden section markers, bold, a colour, a CP1252
// character, a table, a page break and an embedded metafile (a red square).
std::string results_document() {
  gino::DisplayList picture;
  picture.items.push_back(red_square());
  const std::string wmf = gino::encode_wmf(picture, 100, 100);
  return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}\n"
         "{\\colortbl ;\\red0\\green0\\blue160;\\red255\\green0\\blue0;}\n"
         "\\pard\\f0\\fs20{\\v HEAD001}\\b Eingabe\\b0\\par\n"
         "{\\v HEAD002}Pr\\'fcfung \\cf2 rot\\cf0\\par\n"
         "\\trowd\\cellx2000\\cellx4000\\intbl A1\\cell B1\\cell\\row\n"
         "\\trowd\\cellx2000\\cellx4000\\intbl A2\\cell B2\\cell\\row\n"
         "\\pard\\page {\\v HEAD003}Bild\\par\n"
         "{{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}\\picscalex100\\picscaley100"
         "\\picw2646\\pich2646\\picwgoal1500\\pichgoal1500\\wmetafile8\n" +
         hex_of(wmf) + "}}\\par\n{\\v HEAD004}Ende\\par\n}";
}

TEST_F(QtViewTest, AResultsDocumentLoadsWithHiddenMarkersATableAndAPicture) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 300, "Ergebnisse");
  const std::int32_t view = gm::create_text_entry(window, 0, 0, 300, 90, "", gm::rich_text_capacity, 1);
  const auto path = test_support::fresh_folder("rtf") / "ergebnis.rtf";
  const std::string source = results_document();
  { std::ofstream(path, std::ios::binary) << source; }
  ASSERT_EQ(gm::get_text_from_file(view, path.string(), 512), 1);
  gm::manage();

  // The markers at their positions, hidden text counted (7 + "Eingabe" + paragraph end ...).
  EXPECT_EQ(gm::find_text(view, 1, "HEAD001", 7), 0);
  EXPECT_EQ(gm::find_text(view, 1, "HEAD002", 7), 15);
  EXPECT_EQ(gm::find_text(view, 1, "HEAD003", 7), 49);
  EXPECT_EQ(gm::find_text(view, 1, "Bild"), 56);

  auto* browser = qobject_cast<QTextBrowser*>(gm::qt::widget_of(view));
  ASSERT_NE(browser, nullptr);
  const gm::qt::RtfReading* reading = gm::qt::rich_reading_of(view);
  ASSERT_NE(reading, nullptr);
  // The reader counts every character as the kit does, so found positions mean the same in both.
  const gm::RichText reduced = gm::reduce_rtf(source);
  EXPECT_EQ(reading->text.chars, reduced.chars);
  EXPECT_EQ(reading->text.hidden, reduced.hidden);

  // Hidden text is not shown; the shown text, fonts and colours are.
  QTextDocument* doc = browser->document();
  const QString plain = doc->toPlainText();
  EXPECT_FALSE(plain.contains("HEAD"));
  EXPECT_TRUE(plain.startsWith("Eingabe\nPrüfung rot"));
  QTextCursor at(doc);
  at.setPosition(reading->positions[8]);  // inside "Eingabe"
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(at.charFormat().fontPointSize(), 10.0);
  EXPECT_EQ(at.charFormat().fontFamilies().toStringList().value(0), "Arial");
  at.setPosition(reading->positions[31]);  // inside "rot"
  EXPECT_EQ(at.charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);

  // The table: two rows of two cells.
  ASSERT_EQ(reading->tables, 1);
  QTextTable* table = nullptr;
  for (QTextFrame* f : doc->rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) table = t;
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), "A1");
  EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "B2");
  // The page break starts the block after the table on a new page.
  QTextCursor bild(doc);
  bild.setPosition(reading->positions[56]);
  EXPECT_EQ(bild.block().text(), "Bild");
  EXPECT_EQ(bild.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore,
            QTextFormat::PageBreak_AlwaysBefore);

  // The picture, drawn by our metafile reader at its goal size (1500 twips = 100 pixels).
  ASSERT_EQ(reading->pictures, 1);
  const QImage image = doc->resource(QTextDocument::ImageResource, QUrl("rtfpicture1")).value<QImage>();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(100, 100));
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red));

  // A selection range scrolls the view to it: the section tree selects the marker found last.
  const std::int32_t end_marker = gm::find_text(view, 1, "HEAD004", 7);
  ASSERT_GT(end_marker, 56);
  gm::set_selected_text_range(view, end_marker, end_marker + 11);
  gm::qt::sync();
  EXPECT_EQ(browser->textCursor().selectionStart(), reading->positions[end_marker]);
  EXPECT_EQ(browser->textCursor().selectedText(), "Ende");
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
  // Scrolled down to the end, the picture is in sight and red.
  const QImage shown = browser->viewport()->grab().toImage();
  bool red = false;
  for (int y = 0; y < shown.height() && !red; ++y)
    for (int x = 0; x < shown.width() && !red; ++x) red = shown.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_TRUE(red) << "the embedded picture is drawn";
}

TEST_F(QtViewTest, ASelectedHeadingStandsAtTheTopOfTheResultsView) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 300, "Ergebnisse");
  const std::int32_t view = gm::create_text_entry(window, 0, 0, 300, 120, "", gm::rich_text_capacity, 1);
  // Eighty lines; the second heading's marker stands before line 40.
  std::string source =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20{\\v HEAD001}Eingabe\\par\n";
  for (int line = 1; line < 80; ++line)
    source += (line == 40 ? "{\\v HEAD002}Ergebnisse" : "Zeile " + std::to_string(line)) + "\\par\n";
  source += "}";
  const auto path = test_support::fresh_folder("heading") / "ergebnis.rtf";
  { std::ofstream(path, std::ios::binary) << source; }
  ASSERT_EQ(gm::get_text_from_file(view, path.string(), 512), 1);
  gm::manage();
  auto* browser = qobject_cast<QTextBrowser*>(gm::qt::widget_of(view));
  ASSERT_NE(browser, nullptr);
  QCoreApplication::processEvents();

  // The tree's selection: the caret behind the end, then at the heading.
  const std::int32_t heading = gm::find_text(view, 1, "HEAD002", 7);
  ASSERT_GT(heading, 0);
  gm::set_selected_text_range(view, 2000000, 2000000);
  gm::set_selected_text_range(view, heading, heading);
  gm::qt::sync();
  QCoreApplication::processEvents();
  ASSERT_EQ(browser->textCursor().block().text(), "Ergebnisse");
  const QRect line = browser->cursorRect();
  EXPECT_GE(line.top(), 0);
  EXPECT_LT(line.top(), line.height()) << "the heading is the view's first line";
}

TEST_F(QtViewTest, TemplatesAndPlainTextsShowInRichTextEntries) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 300, "Fuß");
  const std::int32_t footer = gm::create_text_entry(window, 0, 0, 400, 60, "", gm::rich_text_capacity, 1);
  gm::set_text_setting(footer,
                       "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\viewkind4\\uc1\\pard"
                       "\\brdrt\\brdrs\\brdrw10\\brsp20\\f0\\fs16 $Datei\\par Seite \\chpgn\\par \\u8364?uro}");
  auto* browser = qobject_cast<QTextBrowser*>(gm::qt::widget_of(footer));
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->toPlainText(), "$Datei\nSeite \n€uro");
  gm::set_text_setting(footer, "Keine Vorschau");
  gm::qt::sync();
  EXPECT_EQ(browser->toPlainText(), "Keine Vorschau");
  EXPECT_EQ(gm::qt::rich_reading_of(footer), nullptr);
}

TEST_F(QtViewTest, AFramesDisplayListIsPaintedWithTheColoursItWasDrawnIn) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 400, "Skizze");
  const std::int32_t frame = gm::create_graphics_frame(window, 20, 20, 400, 300, 0.0f, 1000.0f, 0.0f, 750.0f);
  gino::open_gino();
  gm::activate_graphics_frame(frame);
  gm::set_graphics_frame_bounds(frame, 0.0f, 400.0f, 0.0f, 300.0f);
  gino::define_rgb(5, 1.0f, 0.0f, 0.0f);
  gino::set_line_colour(5);
  gino::set_line_width(0.03f);
  gino::move_to_2d(0.0f, 150.0f);
  gino::draw_line_to_2d(400.0f, 150.0f);  // red, across the middle (y up)
  gino::define_rgb(5, 0.0f, 0.0f, 1.0f);  // the index redefined: the red line stays red
  gino::move_to_2d(100.0f, 0.0f);
  gino::draw_line_to_2d(100.0f, 300.0f);
  const float xs[] = {380.0f, 380.0f};
  const float ys[] = {290.0f, 250.0f};
  gino::move_to_2d(300.0f, 290.0f);  // a triangle from the pen, its slanted side rising to the right
  gino::fill_polygon_to_2d_1(0, 2, xs, ys);
  gino::flush_graphics();
  gm::manage();

  const QImage image = gm::qt::widget_of(frame)->grab().toImage();
  ASSERT_EQ(image.size(), QSize(400, 300));
  auto near_row = [&](int x, int y, QColor c) {
    for (int dy = -1; dy <= 1; ++dy)
      if (image.pixelColor(x, y + dy) == c) return true;
    return false;
  };
  for (int x : {10, 200, 390}) EXPECT_TRUE(near_row(x, 150, Qt::red)) << x;
  EXPECT_EQ(image.pixelColor(200, 100), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(100, 60), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(100, 260), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(370, 30), QColor(Qt::blue)) << "the filled polygon, y up";
  EXPECT_EQ(image.pixelColor(310, 30), QColor(Qt::white));
}

TEST_F(QtViewTest, OurMetafileReaderDrawsWhatTheKitsWriterWrites) {
  gino::DisplayList picture;
  picture.items.push_back(red_square());
  gino::Primitive line;
  line.kind = gino::primitive_kind::polyline;
  line.colour = {0.0f, 0.0f, 1.0f};
  line.line_width = 0.05f;
  line.points = {{0, 150}, {200, 150}};
  picture.items.push_back(line);
  gino::Primitive text;
  text.kind = gino::primitive_kind::text;
  text.colour = {0.0f, 0.5f, 0.0f};
  text.text = "Böschung";
  text.char_height = 30.0f;
  text.char_width = 15.0f;
  text.points = {{110, 20}};
  picture.items.push_back(text);
  const std::string wmf = gino::encode_wmf(picture, 200, 200);
  QRectF extent;
  ASSERT_TRUE(gm::qt::wmf_extent(wmf, extent));
  EXPECT_EQ(extent, QRectF(0, 0, 200, 200));
  const QImage image = gm::qt::wmf_image(wmf, 200, 200);
  EXPECT_EQ(image.pixelColor(50, 150), QColor(Qt::red)) << "page y up becomes image y down";
  EXPECT_EQ(image.pixelColor(50, 40), QColor(Qt::white));
  bool blue = false;
  for (int y = 45; y <= 55; ++y) blue = blue || image.pixelColor(150, y) == QColor(Qt::blue);
  EXPECT_TRUE(blue);
  int green = 0;
  for (int y = 140; y < 185; ++y)
    for (int x = 110; x < 200; ++x) green += image.pixelColor(x, y).green() > 60 && image.pixelColor(x, y).red() < 60;
  EXPECT_GT(green, 20) << "the text is drawn above its baseline";
  // Damaged bytes draw nothing and say so.
  EXPECT_FALSE(gm::qt::wmf_extent("kein Metafile", extent));
  std::string cut = wmf.substr(0, wmf.size() / 2);
  const QImage partial = gm::qt::wmf_image(cut, 200, 200);
  EXPECT_EQ(partial.size(), QSize(200, 200));
}

// Left and right end of what is drawn in a colour other than white, in image columns.
std::pair<int, int> drawn_columns(const QImage& image) {
  int left = image.width(), right = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

TEST_F(QtViewTest, TextsOnScreenKeepTheCharacterWidthOfThePaper) {
  // One text of eight characters, 30 units high, drawn by the frame painter and by our metafile
  // reader, each at two average character widths.
  auto picture_with = [](float char_width) {
    gino::DisplayList picture;
    picture.x1 = 400.0f;
    picture.y1 = 200.0f;
    gino::Primitive text;
    text.kind = gino::primitive_kind::text;
    text.text = "Böschung";
    text.char_height = 30.0f;
    text.char_width = char_width;
    text.points = {{20, 80}};
    picture.items.push_back(text);
    return picture;
  };
  auto painted = [&](float char_width) {
    QImage image(400, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    gm::qt::paint_display_list(painter, picture_with(char_width), QRectF(0, 0, 400, 200));
    return image;
  };
  auto read_back = [&](float char_width) {
    return gm::qt::wmf_image(gino::encode_wmf(picture_with(char_width), 400, 200), 400, 200);
  };
  for (const auto& [name, draw] : {std::pair<const char*, std::function<QImage(float)>>{"frame", painted},
                                   std::pair<const char*, std::function<QImage(float)>>{"metafile", read_back}}) {
    const auto [left12, right12] = drawn_columns(draw(12.0f));
    const auto [left24, right24] = drawn_columns(draw(24.0f));
    ASSERT_GT(right12, left12) << name;
    const double narrow = right12 - left12, wide = right24 - left24;
    EXPECT_NEAR(wide / narrow, 2.0, 0.2) << name << ": the text follows its character width";
    // Eight characters of 24 units on average: about 192 pixels, depending on the letters.
    EXPECT_GT(wide, 0.8 * 192) << name;
    EXPECT_LT(wide, 1.6 * 192) << name;
    EXPECT_NEAR(left24, 20, 4) << name << ": the text starts at its point";
  }
}

TEST_F(QtViewTest, FlushingTheGraphicsPaintsTheFramesAtOnceAndThenAtTheScreensPace) {
  const std::int32_t window = gm::create_master_window(0, 0, 500, 400, "Berechnung");
  const std::int32_t frame = gm::create_graphics_frame(window, 20, 20, 400, 300, 0.0f, 400.0f, 0.0f, 300.0f);
  gm::manage();
  QWidget* shown = gm::qt::widget_of(frame);
  ASSERT_NE(shown, nullptr);
  QCoreApplication::processEvents();  // the first paint of the shown window is done
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  shown->installEventFilter(&counter);

  // A running calculation draws and flushes without returning to the event loop in between.
  gino::open_gino();
  gm::activate_graphics_frame(frame);
  gino::set_line_colour(1);
  gino::move_to_2d(0.0f, 150.0f);
  gino::draw_line_to_2d(400.0f, 150.0f);
  gino::flush_graphics();
  EXPECT_GE(counter.paints, 1) << "the frame is painted by the flush itself";

  // A search draws and flushes every trial circle: the frame is painted at most some 30 times a
  // second, and the last picture once the calculation polls its events again.
  counter.paints = 0;
  QElapsedTimer clock;
  clock.start();
  for (int circle = 1; circle <= 2000; ++circle) {
    gino::move_to_2d(0.0f, 0.1f * static_cast<float>(circle % 300));
    gino::draw_line_to_2d(400.0f, 0.1f * static_cast<float>(circle % 300));
    gino::flush_graphics();
  }
  const qint64 drawing = clock.elapsed();
  EXPECT_LE(counter.paints, 2 + drawing / 33) << "2000 flushes in " << drawing << " ms";
  const int before = counter.paints;
  clock.restart();
  while (counter.paints == before && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_GT(counter.paints, before) << "the last picture is painted while events are polled";
  shown->removeEventFilter(&counter);
}

TEST_F(QtViewTest, MessageBoxesSpeakGermanAndBreakLinesAtBars) {
  struct Case {
    std::int32_t buttons;
    const char* press;
    QStringList texts;
    std::int32_t answer;
  } cases[] = {
      {3, "Nein", {"Ja", "Nein"}, gm::answer_no},
      {3, "Ja", {"Ja", "Nein"}, gm::answer_yes},
      {2, "Abbrechen", {"Ja", "Nein", "Abbrechen"}, gm::answer_cancel},
      {0, "OK", {"OK"}, gm::answer_ok},
  };
  for (const Case& c : cases) {
    QString text;
    QStringList buttons;
    qt_test::when_shown<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      QAbstractButton* press = nullptr;
      for (QAbstractButton* b : box->buttons()) {
        buttons << b->text();
        if (b->text() == c.press) press = b;
      }
      if (press != nullptr)
        press->click();
      else
        box->reject();
    });
    const std::int32_t answer = gm::display_message_box("Frage", "Zeile eins|Zeile zwei||Ende", 3, c.buttons);
    EXPECT_EQ(answer, c.answer) << c.press;
    EXPECT_EQ(text, "Zeile eins\nZeile zwei\n\nEnde");
    buttons.sort();
    QStringList wanted = c.texts;
    wanted.sort();
    EXPECT_EQ(buttons, wanted);
  }
  // An information box is shown and recorded.
  qt_test::when_shown<QMessageBox>([](QMessageBox* box) { box->buttons().front()->click(); });
  gm::display_error_box("Fehler", "Datei fehlt");
  ASSERT_FALSE(gm::headless::boxes().empty());
  EXPECT_EQ(gm::headless::boxes().back().kind, gm::box_kind::error);
}

// Qt's own file browser speaks German, as the program does: its labels and buttons.
TEST_F(QtViewTest, TheFileBrowserSpeaksGerman) {
  QStringList texts;
  qt_test::when_shown<QFileDialog>([&](QFileDialog* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) texts << button->text();
    dialog->reject();
  });
  std::string name, where = test_support::fresh_folder("german_browser").string();
  gm::file_browser(name, where, "*.plx|Pellisto", 1, "Aufgabe speichern");
  const QString all = texts.join(QStringLiteral("|")).remove(QLatin1Char('&'));
  EXPECT_TRUE(all.contains(QStringLiteral("Abbrechen"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Dateiname"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Speichern"))) << all.toStdString();
  for (const char* english : {"Cancel", "File name", "Look in"})
    EXPECT_FALSE(all.contains(QLatin1String(english))) << english << " in " << all.toStdString();
}

TEST_F(QtViewTest, TheFileBrowserOffersTheProgramsFilters) {
  EXPECT_EQ(gm::qt::file_filters("*.plx|Pellisto|*.*|Alle Dateien"),
            (QStringList{"Pellisto (*.plx)", "Alle Dateien (*.*)"}));
  EXPECT_EQ(gm::qt::file_filters("*.rtf;*.txt|Texte"), (QStringList{"Texte (*.rtf *.txt)"}));
  EXPECT_TRUE(gm::qt::file_filters("").isEmpty());

  const auto folder = test_support::fresh_folder("browser");
  { std::ofstream(folder / "wand.plx") << "x"; }
  QStringList filters;
  qt_test::when_shown<QFileDialog>([&](QFileDialog* dialog) {
    filters = dialog->nameFilters();
    dialog->selectFile(QString::fromStdString((folder / "wand.plx").string()));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  std::string name = "", where = folder.string();
  gm::file_browser(name, where, "*.plx|Pellisto|*.*|Alle Dateien", 0, "Aufgabe öffnen");
  EXPECT_EQ(filters, (QStringList{"Pellisto (*.plx)", "Alle Dateien (*.*)"}));
  EXPECT_EQ(name, "wand.plx");
  EXPECT_EQ(std::filesystem::path(where), folder);
  // Cancelled: a blank name, the folder kept.
  qt_test::when_shown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  name = "alt.plx";
  gm::file_browser(name, where, "*.plx|Pellisto", 0, "Aufgabe öffnen");
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(std::filesystem::path(where), folder);
}

}  // namespace
