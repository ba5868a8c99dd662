// The widget-table builder on a small record of its own: slots of members, of array elements,
// of a record inside the record and of the element being built; the widget names the rows give;
// and the cells that set a table's column widths and row heights.
#include <gtest/gtest.h>

#include <vector>

#include "core/fixed_array.h"
#include "gui/widget_table.h"
#include "kit/gm.h"
#include "support/test_env.h"

namespace {

struct Inner {
  int32 heading;
  core::fixed_array<int32, 1, 2, "inner_labels"> labels;
};

struct Record {
  int32 page;
  core::fixed_array<int32, 1, 3, "per_element"> per_element;
  Inner inner;
};

Record record{};

const std::vector<gui::WidgetRow<Record>>& table() {
  using gui::row_kind;
  static const std::vector<gui::WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(page), {}, {.kind = row_kind::frame, .geometry = {0, 0, 300, 200}}},
      {PELLISTO_SLOT_AT(per_element, 0),
       PELLISTO_SLOT(page),
       {.kind = row_kind::label, .geometry = {10, 10, 100, 20}, .caption = "Nr.%N "}},
      {PELLISTO_SLOT_IN(inner, Inner, heading),
       PELLISTO_SLOT(page),
       {.kind = row_kind::heading, .geometry = {10, 40, 100, 20}, .caption = "Kopf ", .bold = true}},
      {PELLISTO_SLOT_IN_AT(inner, Inner, labels, 2),
       PELLISTO_SLOT(page),
       {.kind = row_kind::value_field,
        .geometry = {10, 70, 50, 20},
        .min_value = 1.0f,
        .max_value = 2.0f,
        .callbacks = gui::plain | gui::change}},
  };
  return rows;
}

TEST(WidgetTable, RowsFillTheirSlotsAndNameThem) {
  test_support::fresh_state();
  gm::initialize_menu();
  record = {};
  const int32 window = gm::create_master_window(0, 0, 400, 300, "Test");
  gui::build_widget_table(table(), record, {.outside_parent = window, .element = 3, .element_text = " 3"});
  EXPECT_EQ(gm::find_widget(record.page)->parent, window);
  EXPECT_EQ(record.per_element[1], 0);
  ASSERT_NE(record.per_element[3], 0);
  EXPECT_EQ(gm::find_widget(record.per_element[3])->text, "Nr. 3 ");
  EXPECT_EQ(gm::find_widget(record.inner.heading)->font.bold, 1);
  const gm::Widget* field = gm::find_widget(record.inner.labels[2]);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->parent, record.page);
  EXPECT_EQ(field->codes.own, record.inner.labels[2]);
  EXPECT_EQ(field->codes.select, 0);
  EXPECT_EQ(field->codes.change, record.inner.labels[2] + gm::change_code_offset);

  std::vector<gui::NamedHandle> names;
  gui::append_named_slots(table(), record, "test", 3, names);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0].name, "test.page");
  EXPECT_EQ(names[1].name, "test.per_element[3]");
  EXPECT_EQ(names[2].name, "test.inner.heading");
  EXPECT_EQ(names[3].name, "test.inner.labels[2]");
  EXPECT_EQ(*names[3].slot, record.inner.labels[2]);
}

struct CellSizeCase {
  std::vector<int32> widths;
  int32 rows;
  std::vector<gui::CellSize> cells;
};

// The diagonal gives the column widths; a table with more columns than rows ends in its last
// row, one with more rows goes on down its last column.
TEST(WidgetTable, ColumnCellSizesCoverEveryColumnAndRow) {
  const std::vector<CellSizeCase> cases = {
      {{78, 45, 42}, 2, {{1, 1, 78, 22}, {2, 2, 45, 22}, {3, 2, 42, 22}}},
      {{66, 69}, 4, {{1, 1, 66, 22}, {2, 2, 69, 22}, {2, 3, 69, 22}, {2, 4, 69, 22}}},
      {{50, 60}, 2, {{1, 1, 50, 22}, {2, 2, 60, 22}}},
  };
  for (const CellSizeCase& c : cases) {
    const std::vector<gui::CellSize> cells = gui::column_cell_sizes(c.widths, c.rows, 22);
    ASSERT_EQ(cells.size(), c.cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].column, c.cells[i].column) << i;
      EXPECT_EQ(cells[i].row, c.cells[i].row) << i;
      EXPECT_EQ(cells[i].width, c.cells[i].width) << i;
      EXPECT_EQ(cells[i].height, c.cells[i].height) << i;
    }
  }
}

}  // namespace
