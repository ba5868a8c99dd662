// The RTF reader: groups keep the character state (font, size, colour, bold,
// italic, underline, hidden), paragraphs the alignment and indents; tables are
// built from \trowd/\cellx/\intbl/\cell/\row, pictures from hex metafile data.
// Characters are counted exactly as the kit's reduction counts them.
#include "kit/qt/rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <cctype>
#include <cmath>
#include <map>

#include "kit/qt/wmf_reader.h"
#include "kit/rtf_reduction.h"
#include "kit/text.h"

namespace gm::qt {
namespace {

// Decides what text characters are used for: text is counted and shown, a font name or colour
// separator fills a table, picture digits are collected, and ignored text is dropped.
enum class destination { text, font_table, colour_table, picture, ignored };

// Copied on every opening brace and dropped at the closing one, so a change made inside a group
// ends with it. The skip flag is never turned off again, so it holds for all nested groups too.
struct GroupState {
  bool hidden = false;
  bool skip = false;  // no characters counted (as the kit's reduction)
  destination dest = destination::text;
  int uc = 1;
  int font = 0;
  int size = 24;  // half points
  int colour = 0;
  int background = 0;
  bool bold = false, italic = false, underline = false;
  bool picture_owner = false;  // the group that opened \pict
};

// Collects one \pict group until its closing brace. The scales are percentages; a size left at 0
// means the document did not give it.
struct Picture {
  std::string hex;
  bool metafile = false, bitmap = false;
  int picw = 0, pich = 0, goal_w = 0, goal_h = 0, scale_x = 100, scale_y = 100;
};

class Reader {
 public:
  // Both arguments are kept by reference and must outlive the reader. A reader serves for one run,
  // as the scan index is not reset and the result is moved out.
  Reader(const std::string& rtf, QTextDocument& doc) : rtf_(rtf), doc_(doc), cursor_(&doc) {}

  RtfReading run() {
    doc_.clear();
    cursor_ = QTextCursor(&doc_);
    stack_.push_back(GroupState{});
    parse();
    flush();
    // One entry more than there are characters: the last is the end of the document. The plain
    // text "ab" gives positions 0, 1, 2.
    out_.positions.resize(out_.text.chars.size(), cursor_.position());
    out_.positions.push_back(cursor_.position());
    return std::move(out_);
  }

 private:
  // ---- characters ---------------------------------------------------------------------------
  GroupState& g() { return stack_.back(); }

  // A character as the kit counts it; shown ones are inserted into the document at the next flush.
  void put(char32_t c, bool insert = true) {
    // Tested before the fallback count, so characters in a skipped group do not use it up.
    if (g().skip) return;
    if (skip_chars_ > 0) {
      --skip_chars_;
      return;
    }
    const bool hidden = g().hidden;
    out_.text.chars.push_back(c);
    out_.text.hidden.push_back(hidden);
    // Only the offset is noted, because start_content may still move the cursor, into a table cell
    // for instance. flush adds the real base position later.
    refs_.push_back({out_.text.chars.size() - 1, pending_.size()});
    // A hidden character is counted but takes no room in the document, so it shares its position
    // with the next shown character.
    if (hidden || !insert) return;
    if (!text_started()) start_content();
    if (c > 0xFFFF) {
      // Document positions count UTF-16 units, so such a character takes two: if it stands at
      // offset 0, the next one is at offset 2.
      pending_.append(QChar::highSurrogate(c));
      pending_.append(QChar::lowSurrogate(c));
    } else {
      pending_.append(QChar(static_cast<char16_t>(c)));
    }
  }
  bool text_started() const { return !pending_.isEmpty(); }

  // Structural characters (\par, \cell, \row ...) stand where the cursor is before the step.
  bool structural(char32_t c) {
    // Returns true only when the caller should change the document. A hidden structural character
    // is still counted and given a position, but the caller then leaves the document alone.
    if (g().skip) return false;
    if (skip_chars_ > 0) {
      --skip_chars_;
      return false;
    }
    // Pending text has to go in first, or the recorded cursor position would lie before the
    // characters that precede this one.
    flush();
    out_.text.chars.push_back(c);
    out_.text.hidden.push_back(g().hidden);
    out_.positions.resize(out_.text.chars.size() - 1, cursor_.position());
    out_.positions.push_back(cursor_.position());
    return !g().hidden;
  }

  // Builds the format from the innermost group's state at the moment of the call. Text must
  // therefore be flushed before that state changes or its group is popped.
  QTextCharFormat char_format() const {
    const GroupState& s = stack_.back();
    QTextCharFormat f;
    // An unknown font number falls back to the default font, and to Arial when that is not in the
    // table either.
    auto font = fonts_.find(s.font);
    if (font == fonts_.end()) font = fonts_.find(default_font_);
    f.setFontFamilies({font != fonts_.end() ? font->second : QStringLiteral("Arial")});
    f.setFontPointSize(std::max(1.0, s.size / 2.0));
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    // Index 0 and entries without a colour of their own leave the document's default. In the table
    // ";\red255;" entry 0 is invalid and \cf1 gives red.
    if (s.colour > 0 && s.colour < static_cast<int>(colours_.size()) && colours_[s.colour].isValid())
      f.setForeground(colours_[s.colour]);
    if (s.background > 0 && s.background < static_cast<int>(colours_.size()) && colours_[s.background].isValid())
      f.setBackground(colours_[s.background]);
    return f;
  }

  // Turns the noted offsets into document positions and inserts the pending run in one format. The
  // base is read before the insertion, which moves the cursor to the end of the new text.
  void flush() {
    const int base = cursor_.position();
    for (const auto& [index, offset] : refs_) {
      // Grows the list but never shrinks it, so positions already recorded stay.
      out_.positions.resize(std::max(out_.positions.size(), index + 1), base);
      out_.positions[index] = base + static_cast<int>(offset);
    }
    refs_.clear();
    if (!pending_.isEmpty()) {
      cursor_.insertText(pending_, char_format());
      pending_.clear();
    }
  }

  // ---- paragraphs and tables --------------------------------------------------------------
  QTextBlockFormat block_format() const {
    QTextBlockFormat f;
    f.setAlignment(alignment_);
    // Indents and spacing come in twips; at 96 pixels per inch 15 twips are one pixel, so \li720
    // becomes 48.
    f.setLeftMargin(left_indent_ / 15.0);
    f.setTextIndent(first_indent_ / 15.0);
    f.setTopMargin(space_before_ / 15.0);
    f.setBottomMargin(space_after_ / 15.0);
    if (page_break_next_) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return f;
  }

  // Before the first content of a paragraph: enter or leave a table, apply the paragraph format.
  void start_content() {
    // Must run with no text pending, since it may move the cursor. Three cases follow: go on in
    // the open table, open a new one, or leave the table because \intbl no longer holds.
    if (in_table_ && table_ != nullptr) {
      // The row is added only when content follows. Adding it at \row would leave an empty row at
      // the end of each table.
      if (new_row_) {
        table_->appendRows(1);
        ++row_;
        col_ = 0;
        new_row_ = false;
        // A later row may define more cells than the table has; the table is widened for it but
        // never narrowed.
        if (static_cast<int>(cellx_.size()) > table_->columns())
          table_->appendColumns(static_cast<int>(cellx_.size()) - table_->columns());
        cursor_ = table_->cellAt(row_, 0).firstCursorPosition();
      }
    } else if (in_table_) {
      // At least one column, as \intbl may come without any \cellx.
      const int columns = std::max(1, static_cast<int>(cellx_.size()));
      QTextTableFormat tf;
      tf.setBorder(1);
      tf.setCellPadding(2);
      tf.setCellSpacing(0);
      tf.setBorderCollapse(true);
      QList<QTextLength> widths;
      int left = 0;
      for (int x : cellx_) {
        // \cellx gives right edges, not widths: edges 1440 and 4320 make columns of 96 and 192
        // pixels. The minimum of 4 twips keeps equal or falling edges from giving a zero or
        // negative width.
        widths << QTextLength(QTextLength::FixedLength, std::max(4, x - left) / 15.0);
        left = x;
      }
      if (!widths.isEmpty()) tf.setColumnWidthConstraints(widths);
      table_ = cursor_.insertTable(1, columns, tf);
      ++out_.tables;
      row_ = col_ = 0;
      new_row_ = false;
      cursor_ = table_->cellAt(0, 0).firstCursorPosition();
    } else if (table_ != nullptr) {
      table_ = nullptr;
      // Goes on in the block after the table, which is the end of the document because content is
      // only ever added there.
      cursor_.movePosition(QTextCursor::End);
    }
    // Applies the format once per block; words that change paragraph settings clear the flag, so
    // the next content applies them.
    if (!block_applied_) {
      cursor_.setBlockFormat(block_format());
      block_applied_ = true;
      page_break_next_ = false;
    }
  }

  void paragraph_end(char32_t c) {
    if (!structural(c)) return;
    // Needed for an empty paragraph too: without content before the \par, nothing else would have
    // given it its format or put it in its table cell.
    start_content();
    cursor_.insertBlock(block_format(), char_format());
    // The new block was made with the current format, so it needs no second application unless a
    // paragraph word comes in between.
    block_applied_ = true;
  }

  void page_break() {
    if (!structural(U'\f')) return;
    start_content();
    // Set only after start_content, which could otherwise put the break before the paragraph that
    // is just ending. It is cleared again after the insertion, so only the new block starts a
    // page.
    page_break_next_ = true;
    QTextBlockFormat f = block_format();
    cursor_.insertBlock(f, char_format());
    page_break_next_ = false;
    block_applied_ = true;
  }

  // Counts as a tab. Inside a table it moves to the next cell; outside one, a real tab is
  // inserted.
  void cell_end() {
    if (!structural(U'\t')) return;
    if (table_ == nullptr) {
      if (!in_table_) {
        start_content();
        cursor_.insertText(QStringLiteral("\t"), char_format());
        return;
      }
      // The first cell of a table is empty: no content has opened the table yet, so it is made
      // here.
      start_content();
    }
    // Likewise for an empty first cell in a later row; without this the column would be counted in
    // the row before.
    if (new_row_) start_content();
    ++col_;
    // After the last cell the cursor stays where it is. In a table of two columns the second \cell
    // makes col_ 2, and the next row's content moves the cursor.
    if (col_ < table_->columns()) {
      cursor_ = table_->cellAt(row_, col_).firstCursorPosition();
      block_applied_ = false;
    }
  }

  void row_end() {
    if (!structural(U'\n')) return;
    if (table_ != nullptr) {
      // Only marks the end of the row; start_content or cell_end adds the next one when something
      // follows.
      new_row_ = true;
      block_applied_ = false;
    }
  }

  // ---- pictures -----------------------------------------------------------------------------
  void picture_done() {
    // Runs at the closing brace, while the picture's group is still on the stack. The collected
    // data is taken out and reset first, so no early return leaves it behind for the next picture.
    Picture p = std::move(picture_);
    picture_ = Picture{};
    // The entry below the top is the group around the picture; in hidden text the picture is not
    // drawn.
    if (stack_.size() >= 2 && stack_[stack_.size() - 2].hidden) return;
    std::string bytes;
    bytes.reserve(p.hex.size() / 2);
    // Two digits make a byte, and an odd last digit is dropped. Only hexadecimal digits were
    // collected, so the conversion finds a number in every pair.
    for (std::size_t i = 0; i + 1 < p.hex.size(); i += 2)
      bytes.push_back(static_cast<char>(std::stoi(p.hex.substr(i, 2), nullptr, 16)));
    // The goal size is in twips and wins over the other: 1440 gives 96 pixels. Without it 26.46
    // units make a pixel, so 2646 gives 100. The scale then applies, so 50 percent of 96 is 48.
    double w = p.goal_w > 0 ? p.goal_w / 15.0 : p.picw / 26.46;
    double h = p.goal_h > 0 ? p.goal_h / 15.0 : p.pich / 26.46;
    w *= p.scale_x / 100.0;
    h *= p.scale_y / 100.0;
    QImage image;
    if (p.metafile) {
      // No usable size was given, so the metafile's own extent is used if it can be read.
      if (w < 1 || h < 1) {
        QRectF ext;
        if (wmf_extent(bytes, ext)) w = ext.width(), h = ext.height();
      }
      // The limits apply to the drawn image only; the format below keeps the unclamped size, and a
      // larger picture is stretched to it.
      image = wmf_image(bytes, static_cast<int>(std::lround(std::clamp(w, 1.0, 4000.0))),
                        static_cast<int>(std::lround(std::clamp(h, 1.0, 4000.0))));
    } else if (p.bitmap) {
      image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
      if (w < 1 || h < 1) w = image.width(), h = image.height();
    }
    // Data of neither kind, or data that could not be decoded, leaves no trace in the document or
    // in the picture count.
    if (image.isNull()) return;
    flush();
    start_content();
    // The running number keeps names unique within the document, since the image format finds its
    // resource by this name.
    const QString name = QStringLiteral("rtfpicture%1").arg(++out_.pictures);
    doc_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(w);
    f.setHeight(h);
    // The image takes one document position but adds no counted character, so the positions of the
    // text after it move on by one.
    cursor_.insertImage(f);
  }

  // ---- control words ------------------------------------------------------------------------
  void word(const std::string& word, bool has_param, long param, bool group_start) {
    // A word is first tried as the opening of a destination, then as part of the open table or
    // picture, and only then as formatting or a character. The early returns keep table and
    // picture words from changing the text's state.
    GroupState& s = g();
    if (group_start && is_skipped_rtf_destination(word)) {
      s.skip = true;
      if (word == "fonttbl")
        s.dest = destination::font_table;
      else if (word == "colortbl")
        s.dest = destination::colour_table;
      else if (word == "pict" && s.dest != destination::ignored) {
        // The group stays skipped, so its digits are not counted as text; they reach the picture
        // through text_char_in_destination.
        s.dest = destination::picture;
        s.picture_owner = true;
        picture_ = Picture{};
      } else
        s.dest = destination::ignored;
      return;
    }
    if (s.dest == destination::font_table) {
      // Remembers the number under which the name that follows is stored: "\f1 Arial;" sets entry
      // 1.
      if (word == "f" && has_param) font_def_ = static_cast<int>(param);
      return;
    }
    if (s.dest == destination::colour_table) {
      if (word == "red") colour_def_.setRed(std::clamp<int>(param, 0, 255));
      if (word == "green") colour_def_.setGreen(std::clamp<int>(param, 0, 255));
      if (word == "blue") colour_def_.setBlue(std::clamp<int>(param, 0, 255));
      // Tells a defined colour from an empty entry. Black given as three zeros counts as defined.
      colour_def_set_ = true;
      return;
    }
    if (s.dest == destination::picture) {
      if (word == "wmetafile")
        picture_.metafile = true;
      else if (word == "pngblip" || word == "jpegblip")
        picture_.bitmap = true;
      else if (word == "picw")
        picture_.picw = static_cast<int>(param);
      else if (word == "pich")
        picture_.pich = static_cast<int>(param);
      else if (word == "picwgoal")
        picture_.goal_w = static_cast<int>(param);
      else if (word == "pichgoal")
        picture_.goal_h = static_cast<int>(param);
      else if (word == "picscalex" && param > 0)
        picture_.scale_x = static_cast<int>(param);
      else if (word == "picscaley" && param > 0)
        picture_.scale_y = static_cast<int>(param);
      else if (word == "bin" && has_param && param > 0)
        i_ += static_cast<std::size_t>(param);
      return;
    }
    if (word == "v") {
      flush();
      s.hidden = !has_param || param != 0;
    } else if (word == "plain") {
      // The text so far must be inserted in the old format before the fields change.
      flush();
      s.hidden = false;
      s.bold = s.italic = s.underline = false;
      s.size = 24;
      s.font = default_font_;
      s.colour = s.background = 0;
    } else if (word == "par" || word == "sect") {
      paragraph_end(U'\n');
    } else if (word == "line") {
      // Counted like a paragraph end, but shown as a line separator, so the text stays in the same
      // block and keeps its paragraph format.
      if (structural(U'\n')) {
        start_content();
        cursor_.insertText(QString(QChar::LineSeparator), char_format());
      }
    } else if (word == "page") {
      page_break();
    } else if (word == "tab") {
      if (structural(U'\t')) {
        start_content();
        cursor_.insertText(QStringLiteral("\t"), char_format());
      }
    } else if (word == "cell") {
      cell_end();
    } else if (word == "row") {
      row_end();
    } else if (word == "bullet") {
      put(U'\u2022');
    } else if (word == "emdash") {
      put(U'\u2014');
    } else if (word == "endash") {
      put(U'\u2013');
    } else if (word == "lquote") {
      put(U'\u2018');
    } else if (word == "rquote") {
      put(U'\u2019');
    } else if (word == "ldblquote") {
      put(U'\u201C');
    } else if (word == "rdblquote") {
      put(U'\u201D');
    } else if (word == "uc" && has_param) {
      s.uc = static_cast<int>(param);
    } else if (word == "u" && has_param) {
      // The parameter is a signed 16-bit number, so values above 32767 are written as negative
      // ones: -4064 stands for 61472.
      long cp = param < 0 ? param + 65536 : param;
      put(static_cast<char32_t>(cp));
      // Set after put, which would otherwise take the character itself for its own fallback.
      skip_chars_ = s.uc;
    } else if (word == "bin" && has_param && param > 0) {
      // Jumps over raw bytes, in which a brace or backslash would be read as RTF. A length beyond
      // the end simply ends the scan.
      i_ += static_cast<std::size_t>(param);
    } else {
      format_word(word, has_param, param);
    }
  }

  void format_word(const std::string& word, bool has_param, long param) {
    GroupState& s = g();
    const bool on = !has_param || param != 0;
    // Flushes before the change, so earlier text keeps its format, and only on a real change, so a
    // repeated \b does not split the run.
    auto set = [&](auto& field, auto value) {
      if (field != value) {
        flush();
        field = value;
      }
    };
    if (word == "b")
      set(s.bold, on);
    else if (word == "i")
      set(s.italic, on);
    else if (word == "ul" || word == "uldb" || word == "ulw" || word == "uld")
      set(s.underline, on);
    else if (word == "ulnone")
      set(s.underline, false);
    else if (word == "f" && has_param)
      set(s.font, static_cast<int>(param));
    else if (word == "fs" && has_param && param > 0)
      set(s.size, static_cast<int>(param));
    else if (word == "cf" && has_param)
      set(s.colour, static_cast<int>(param));
    else if ((word == "cb" || word == "highlight") && has_param)
      set(s.background, static_cast<int>(param));
    else if (word == "deff" && has_param)
      default_font_ = static_cast<int>(param), s.font = default_font_;
    else if (word == "pard") {
      // Nothing but \pard clears in_table_. Text after a \row without it therefore goes into a
      // further row of the same table.
      flush();
      alignment_ = Qt::AlignLeft;
      left_indent_ = first_indent_ = space_before_ = space_after_ = 0;
      in_table_ = false;
      block_applied_ = false;
    } else if (word == "ql" || word == "qr" || word == "qc" || word == "qj") {
      flush();
      alignment_ = word == "qr"   ? Qt::AlignRight
                   : word == "qc" ? Qt::AlignHCenter
                   : word == "qj" ? Qt::AlignJustify
                                  : Qt::AlignLeft;
      block_applied_ = false;
    } else if (word == "li" && has_param)
      left_indent_ = static_cast<int>(param), block_applied_ = false;
    else if (word == "fi" && has_param)
      first_indent_ = static_cast<int>(param), block_applied_ = false;
    else if (word == "sb" && has_param)
      space_before_ = static_cast<int>(param), block_applied_ = false;
    else if (word == "sa" && has_param)
      space_after_ = static_cast<int>(param), block_applied_ = false;
    else if (word == "pagebb")
      page_break_next_ = true, block_applied_ = false;
    else if (word == "intbl") {
      flush();
      in_table_ = true;
    } else if (word == "trowd") {
      // A new row definition starts with no edges. The open table is not touched until the next
      // content starts a row.
      cellx_.clear();
    } else if (word == "cellx" && has_param) {
      cellx_.push_back(static_cast<int>(param));
    }
  }

  // ---- the scanner, as the kit's reduction scans ---------------------------------------------
  void text_char_in_destination(char32_t c) {
    GroupState& s = g();
    if (s.dest == destination::font_table) {
      if (c == U';') {
        // The name is complete only at the semicolon; trimming takes off the blanks around it.
        fonts_[font_def_] = QString::fromStdU32String(font_name_).trimmed();
        font_name_.clear();
      } else {
        font_name_.push_back(c);
      }
    } else if (s.dest == destination::colour_table) {
      if (c == U';') {
        // Entries are numbered by their order, so an empty one must be stored too, or all later
        // colour numbers would shift.
        colours_.push_back(colour_def_set_ ? colour_def_ : QColor());
        colour_def_ = QColor(0, 0, 0);
        colour_def_set_ = false;
      }
    } else if (s.dest == destination::picture) {
      // Blanks and other characters between the digits are dropped.
      if (std::isxdigit(static_cast<int>(c))) picture_.hex.push_back(static_cast<char>(c));
    }
  }

  void character(char32_t c) {
    if (g().skip) {
      text_char_in_destination(c);
      return;
    }
    put(c);
  }

  void parse() {
    const std::string& rtf = rtf_;
    const std::size_t n = rtf.size();
    bool group_start = false;
    while (i_ < n) {
      char ch = rtf[i_];
      if (ch == '{') {
        // Inserts the text before the brace while its own group is still on top of the stack.
        flush();
        stack_.push_back(stack_.back());
        // Only the group that opened the picture may finish it; a nested group that inherited the
        // flag would end it too early.
        stack_.back().picture_owner = false;
        group_start = true;
        ++i_;
        continue;
      }
      if (ch == '}') {
        flush();
        // The base state is never popped, so a surplus closing brace does no harm to g(), which
        // needs a non-empty stack.
        if (stack_.size() > 1) {
          const bool picture = stack_.back().picture_owner;
          // Before the pop, as picture_done looks at the group below the top.
          if (picture) picture_done();
          stack_.pop_back();
        }
        group_start = false;
        skip_chars_ = 0;
        ++i_;
        continue;
      }
      // Line breaks in the source are not text, and they leave group_start alone, so a destination
      // word may stand on the line after its brace.
      if (ch == '\r' || ch == '\n') {
        ++i_;
        continue;
      }
      if (ch != '\\') {
        group_start = false;
        std::size_t start = i_;
        while (i_ < n && rtf[i_] != '\\' && rtf[i_] != '{' && rtf[i_] != '}' && rtf[i_] != '\r' && rtf[i_] != '\n')
          ++i_;
        std::string_view run = std::string_view(rtf).substr(start, i_ - start);
        std::size_t p = 0;
        while (p < run.size()) character(kit::next_code_point(run, p));
        continue;
      }
      ++i_;
      if (i_ >= n) break;
      char c = rtf[i_];
      // A backslash before something other than a letter is a control symbol of one character,
      // without a parameter or a closing blank. Those not listed below add nothing.
      if (!std::isalpha(static_cast<unsigned char>(c))) {
        ++i_;
        bool was_start = group_start;
        group_start = false;
        switch (c) {
          case '\\':
          case '{':
          case '}':
            character(static_cast<char32_t>(c));
            break;
          case '~':
            character(U'\u00A0');
            break;
          case '_':
            character(U'\u2011');
            break;
          case '*':
            if (was_start) {
              // Counts only at the start of a group; characters in the group and in groups nested
              // in it are then left out of the count.
              g().skip = true;
              g().dest = destination::ignored;
            }
            break;
          case '\'':
            if (i_ + 2 <= n) {
              std::string hex = rtf.substr(i_, 2);
              i_ += 2;
              char* end = nullptr;
              long v = std::strtol(hex.c_str(), &end, 16);
              // Both characters are consumed in any case, but a pair that is not read as a number
              // in full adds no character.
              if (end == hex.c_str() + 2) character(kit::cp1252_to_unicode(static_cast<unsigned char>(v)));
            }
            break;
          default:
            break;
        }
        continue;
      }
      std::size_t start = i_;
      while (i_ < n && std::isalpha(static_cast<unsigned char>(rtf[i_]))) ++i_;
      std::string name = rtf.substr(start, i_ - start);
      bool has_param = false;
      long param = 0;
      if (i_ < n && (rtf[i_] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i_])))) {
        std::size_t ps = i_;
        if (rtf[i_] == '-') ++i_;
        while (i_ < n && std::isdigit(static_cast<unsigned char>(rtf[i_]))) ++i_;
        std::string digits = rtf.substr(ps, i_ - ps);
        // A lone minus sign is consumed but is no parameter, so the word acts as if it had none.
        has_param = digits != "-";
        param = has_param ? std::strtol(digits.c_str(), nullptr, 10) : 0;
      }
      // One blank after the word belongs to it; a second one is text.
      if (i_ < n && rtf[i_] == ' ') ++i_;
      bool was_start = group_start;
      group_start = false;
      // A picture inside \*\shppict is drawn; the picture in \nonshppict is its stand-in for old readers.
      if (was_start && name == "shppict" && stack_.size() >= 2 &&
          stack_[stack_.size() - 2].dest != destination::ignored) {
        g().dest = destination::text;
        continue;
      }
      if (was_start && name == "nonshppict") {
        g().skip = true;
        g().dest = destination::ignored;
        continue;
      }
      word(name, has_param, param, was_start);
    }
  }

  const std::string& rtf_;
  QTextDocument& doc_;
  QTextCursor cursor_;
  std::size_t i_ = 0;
  std::vector<GroupState> stack_;
  int skip_chars_ = 0;
  RtfReading out_;
  QString pending_;
  std::vector<std::pair<std::size_t, std::size_t>> refs_;  // character index, offset in pending_
  // tables of the document
  std::map<int, QString> fonts_;
  int default_font_ = 0, font_def_ = 0;
  std::u32string font_name_;
  // Indexed by the colour number of \cf, \cb and \highlight.
  std::vector<QColor> colours_;
  QColor colour_def_{0, 0, 0};
  bool colour_def_set_ = false;
  Picture picture_;
  // paragraph state
  Qt::Alignment alignment_ = Qt::AlignLeft;
  // In twips. These are members of the reader and not of GroupState, so a closing brace does not
  // undo them.
  int left_indent_ = 0, first_indent_ = 0, space_before_ = 0, space_after_ = 0;
  bool page_break_next_ = false;
  bool block_applied_ = false;
  // table state
  bool in_table_ = false;
  std::vector<int> cellx_;
  // Owned by the document. Not null while a table is open, which lasts until content arrives
  // outside \intbl.
  QTextTable* table_ = nullptr;
  int row_ = 0, col_ = 0;
  bool new_row_ = false;
};

}  // namespace

// Clears the document first, so whatever it held is lost. The text is needed only during the call.
RtfReading read_rtf(const std::string& rtf, QTextDocument& doc) { return Reader(rtf, doc).run(); }

// Maps a counted character position to a document position, clamping it first: with three
// characters there are four entries, so 10 gives the document's end and -1 the first entry. An
// empty reading gives 0.
int document_position(const RtfReading& reading, int pos) {
  if (reading.positions.empty()) return 0;
  pos = std::clamp(pos, 0, static_cast<int>(reading.positions.size()) - 1);
  return reading.positions[static_cast<std::size_t>(pos)];
}

}  // namespace gm::qt
