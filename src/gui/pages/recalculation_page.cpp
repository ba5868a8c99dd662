// The sub-page "Nachrechnen" of "Nachweise": the one slip surface recalculated instead of
// searched, a polygon from the wall foot through a kink point to an end point on the ground
// surface, and a slip circle given by its centre and radius.
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/pages/checks_pages.h"
#include "gui/pages/checks_rows.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using namespace checks_rows;
using Record = core::ChecksPageWidgets;

// A coordinate or radius of the recalculated surface: negative coordinates and a zero radius
// pass, so none has limits.
WidgetSpec coordinate(RowGeometry g, const char* tool_tip) {
  // All three numbers are zero, the setting that leaves the entry unlimited. The kink, end point,
  // centre and radius fields, six in total, go through this helper, so a real range put here would
  // restrict all of them at once.
  return field(g, tool_tip, 0.0f, 0.0f, 0.0f);
}

// Each row names its own slot, the slot of its parent and the widget to create. Rows stand parent
// first: the sub-page, then the polygon frame with its contents, then the circle frame with its
// contents. The builder and the list of names both read this table, so a row added here reaches
// both.
const std::vector<WidgetRow<Record>>& recalculation_table() {
  const auto f1 = PELLISTO_SLOT(recalc_polygon_frame);
  const auto f2 = PELLISTO_SLOT(recalc_circle_frame);
  // A label's index does not give its place on the page: label 6, the heading at y = 90, sits
  // between label 3 at y = 60 and label 4 at y = 120. Move a label by its geometry and leave the
  // index alone.
  static const std::vector<WidgetRow<Record>> rows = {
      {PELLISTO_SLOT(recalc_subpage), {}, tab_page({320, 0, 175, 125}, "Nachrechnen")},
      {f1, PELLISTO_SLOT(recalc_subpage), frame({10, 10, 300, 220})},
      {PELLISTO_SLOT_AT(recalc_polygon_labels, 1), f1, bold_heading({10, 3, 285, 25}, "Gleitflächen nachrechnen ")},
      {PELLISTO_SLOT_AT(recalc_polygon_labels, 2), f1, label({20, 30, 110, 25}, "Gleitkörper ")},
      {PELLISTO_SLOT(sliding_bodies_list), f1,
       list({130, 30, 160, 100}, "", {"1 Gleitkörper+Erddruck", "2 Gleitkörper"})},
      {PELLISTO_SLOT_AT(recalc_polygon_labels, 3), f1, label({20, 60, 260, 25}, "Anfangspunkt ist Wandfußpunkt ")},
      {PELLISTO_SLOT_AT(recalc_polygon_labels, 4), f1,
       label({20, 120, 260, 25}, "Gleitflächen Knickpunkt  x(m)   y(m) ")},
      {PELLISTO_SLOT(kink_x_field), f1,
       coordinate({160, 150, 60, 25}, "x-Koordinate des Gleitflächenknickpunktes")},
      {PELLISTO_SLOT(kink_y_field), f1,
       coordinate({230, 150, 60, 25}, "y-Koordinate des Gleitflächenknickpunktes")},
      {PELLISTO_SLOT_AT(recalc_polygon_labels, 5), f1, label({20, 180, 210, 25}, "Gleitfläche Endpunkt auf GOK x(m) ")},
      {PELLISTO_SLOT(end_x_field), f1,
       coordinate({230, 180, 60, 25}, "x-Koordinate des Gleitflächenendpunktes auf der GOK")},
      {PELLISTO_SLOT_AT(recalc_polygon_labels, 6), f1, heading({10, 90, 220, 25}, "polygonale Gleitflächen ")},
      {f2, PELLISTO_SLOT(recalc_subpage), frame({320, 10, 300, 110}, 6)},
      {PELLISTO_SLOT_AT(recalc_circle_labels, 1), f2, bold_heading({10, 3, 270, 25}, "Gleitkreis nachrechnen ")},
      {PELLISTO_SLOT_AT(recalc_circle_labels, 2), f2, label({20, 40, 140, 25}, "Mittelpunkt x(m)  y(m) ")},
      {PELLISTO_SLOT(centre_x_field), f2, coordinate({160, 40, 60, 25}, "")},
      {PELLISTO_SLOT(centre_y_field), f2, coordinate({230, 40, 60, 25}, "")},
      {PELLISTO_SLOT_AT(recalc_circle_labels, 3), f2, label({20, 70, 160, 25}, "Radius (m) ")},
      {PELLISTO_SLOT(radius_field), f2, coordinate({230, 70, 60, 25}, "")},
      {PELLISTO_SLOT(recalc_note),
       PELLISTO_SLOT(recalc_subpage),
       {.kind = row_kind::label,
        .geometry = {10, 260, 600, 25},
        .caption = "Die Teilsicherheiten sind bei den polygonalen und bei den kreisförmigen Gleitflächen zu setzen ! ",
        .text_words = {0, 12, 2}}},
  };
  return rows;
}

}  // namespace

// The sub-page row has an empty parent, so it is the one row that hangs on the tab box given here;
// the other rows find their parent inside the record.
void build_recalculation_page(int32 tab_box) {
  build_widget_table(recalculation_table(), core::checks_page_widgets, {.outside_parent = tab_box});
}

void append_recalculation_page_names(std::vector<NamedHandle>& out) {
  // The 0 is the array element, which matters only for tables built once per element, as the soil
  // layers are.
  append_named_slots(recalculation_table(), core::checks_page_widgets, "checks_page", 0, out);
}

}  // namespace gui
