// The pages of the soil layers, one per possible layer, appended to the tab box of the page
// "Schichten" behind "GOK, GW": the layer's designation and its four soil parameters on the
// left, the table of its bottom polygon on the right. One table of widgets serves all twenty
// pages; each page puts its number into its caption, tool tip and polygon heading.
#include <cstdio>
#include <string>
#include <vector>

#include "core/widget_handles.h"
#include "gui/main_window.h"
#include "gui/widget_table.h"

namespace gui {

namespace {

using Record = core::SoilLayerMaskWidgets;

// The page's own font: the mask face of the settings in this size.
constexpr int32 layer_font_size = 10;
// Sets both the row count of the bottom table and the number of row heights given to
// column_cell_sizes, so the two cannot drift apart.
constexpr int32 bottom_points = 30;

// The layer number as the pages show it: two characters, right-aligned (" 1", "12").
std::string layer_number(int layer) {
  // Seven characters and the terminator are ample for a layer number; snprintf would cut a longer
  // text instead of writing past the end.
  char text[8];
  // The padding also serves as the gap in texts such as "Schicht%N", which have no blank before
  // the number: layer 7 gives " 7" and so "Schicht 7".
  std::snprintf(text, sizeof text, "%2d", layer);
  // The return type is std::string, so the characters are copied out before the local buffer
  // disappears.
  return text;
}

WidgetSpec layer_label(RowGeometry g, const char* caption) {
  // Designated initialisers must follow the order in which WidgetSpec declares its members, here
  // and in the helpers below; a new one has to go in at its proper place to compile.
  return {.kind = row_kind::label, .geometry = g, .caption = caption, .font_size = layer_font_size};
}

// The two weights, the cohesion and the friction angle all use this one specification, with three
// decimals and limits of 0 to 1000. A limit meant for just one of them needs a parameter here.
// Their handler is also that of the designation field, so a change to layer_fields affects five
// entries per page.
WidgetSpec layer_value(RowGeometry g) {
  return {.kind = row_kind::value_field,
          .geometry = g,
          .decimals = 3,
          .min_value = 0.0f,
          .max_value = 1000.0f,
          .font_size = layer_font_size,
          .callbacks = plain_select,
          .handler = row_handler::layer_fields};
}

// The handler is a parameter because each of the six buttons on a page has its own, whereas the
// entry fields share one.
WidgetSpec layer_button(RowGeometry g, const char* caption, const char* tool_tip, row_handler handler) {
  return {.kind = row_kind::push_button,
          .geometry = g,
          .caption = caption,
          .tool_tip = tool_tip,
          .font_size = layer_font_size,
          .callbacks = plain,
          .handler = handler};
}

// A heading of the pages: dark blue and emphasised.
WidgetSpec layer_heading(RowGeometry g, const char* caption, int32 font_size) {
  // The size is passed in because the two headings differ: "Schichtkennwerte" passes 0 and the
  // polygon heading passes layer_font_size.
  return {.kind = row_kind::heading,
          .geometry = g,
          .caption = caption,
          .bold = true,
          .text_words = {0, 12, 146},
          .font_size = font_size};
}

// Every slot is element k of its array; k is the page being built.
#define LAYER_SLOT(array) PELLISTO_SLOT_AT(array, 0)

// The rows hold nothing that belongs to a particular layer. They name element 0 of each array, and
// the element option of the build call selects the page, so layer 3 uses layer_pages[3] and its
// neighbours. A row added here therefore appears on every layer page, and its slot must be an
// array as long as the others.
const std::vector<WidgetRow<Record>>& layer_page_table() {
  // Built on the first call and kept, so the loops below do not assemble the rows again for each
  // layer. In the bottom table the row titles and columns take 25 + 115 + 115 = 255 of the 280
  // units of width. In height, 155 - 25 leaves 130 units, room for five full rows of 22 out of the
  // 30.
  static const std::vector<WidgetRow<Record>> rows = {
      {LAYER_SLOT(layer_pages),
       {},
       {.kind = row_kind::tab_page, .geometry = {40, 0, 175, 125}, .caption = "%N", .panel_type = 6}},
      {LAYER_SLOT(layer_value_panels),
       LAYER_SLOT(layer_pages),
       {.kind = row_kind::frame, .geometry = {10, 10, 300, 305}}},
      {LAYER_SLOT(layer_value_headings), LAYER_SLOT(layer_value_panels),
       layer_heading({10, 3, 210, 20}, "Schichtkennwerte ", 0)},
      {LAYER_SLOT(layer_name_labels), LAYER_SLOT(layer_value_panels),
       layer_label({30, 30, 230, 25}, "Schichtbezeichnung ")},
      {LAYER_SLOT(layer_name_entries),
       LAYER_SLOT(layer_value_panels),
       {.kind = row_kind::text_field,
        .geometry = {60, 57, 220, 25},
        .caption = " ",
        .tool_tip = "Schichtbezeichnung für die Schicht%N",
        .capacity = 80,
        .font_size = layer_font_size,
        .callbacks = plain_select,
        .handler = row_handler::layer_fields}},
      {LAYER_SLOT(layer_unit_weight_labels), LAYER_SLOT(layer_value_panels),
       layer_label({30, 84, 100, 25}, "Wichte (kN/m3) ")},
      {LAYER_SLOT(layer_buoyant_weight_labels), LAYER_SLOT(layer_value_panels),
       layer_label({30, 111, 130, 25}, "unter Auftrieb (kN/m3) ")},
      {LAYER_SLOT(layer_cohesion_labels), LAYER_SLOT(layer_value_panels),
       layer_label({30, 138, 140, 25}, "Kohäsion (kN/m2) ")},
      {LAYER_SLOT(layer_friction_labels), LAYER_SLOT(layer_value_panels),
       layer_label({30, 165, 140, 25}, "Reibungswinkel (°) ")},
      {LAYER_SLOT(layer_unit_weight_entries), LAYER_SLOT(layer_value_panels), layer_value({180, 84, 100, 25})},
      {LAYER_SLOT(layer_buoyant_weight_entries), LAYER_SLOT(layer_value_panels), layer_value({180, 111, 100, 25})},
      {LAYER_SLOT(layer_cohesion_entries), LAYER_SLOT(layer_value_panels), layer_value({180, 138, 100, 25})},
      {LAYER_SLOT(layer_friction_entries), LAYER_SLOT(layer_value_panels), layer_value({180, 165, 100, 25})},
      {LAYER_SLOT(insert_layer_buttons), LAYER_SLOT(layer_value_panels),
       layer_button({10, 273, 130, 25}, "Schicht einfügen", "", row_handler::layer_insert)},
      {LAYER_SLOT(delete_layer_buttons), LAYER_SLOT(layer_value_panels),
       layer_button({150, 273, 130, 25}, "Schicht löschen", "", row_handler::layer_delete)},
      {LAYER_SLOT(layer_polygon_panels),
       LAYER_SLOT(layer_pages),
       {.kind = row_kind::frame, .geometry = {320, 10, 300, 305}}},
      {LAYER_SLOT(layer_polygon_headings), LAYER_SLOT(layer_polygon_panels),
       layer_heading({10, 3, 210, 20}, "Polygon Schichtunterkante%N ", layer_font_size)},
      {LAYER_SLOT(copy_polygon_buttons), LAYER_SLOT(layer_polygon_panels),
       layer_button({160, 25, 130, 25}, "Polygon kopieren", "vorangegangenes Polygon übernehmen",
                    row_handler::layer_copy_polygon)},
      {LAYER_SLOT(course_in_wall_buttons), LAYER_SLOT(layer_polygon_panels),
       layer_button({60, 55, 230, 25}, "Verlauf in der Wand erzeugen", "Verlauf in der Wand erzeugen",
                    row_handler::layer_course_in_wall)},
      {LAYER_SLOT(layer_bottom_tables),
       LAYER_SLOT(layer_polygon_panels),
       {.kind = row_kind::value_table,
        .geometry = {10, 95, 280, 155},
        .columns = 2,
        .rows = bottom_points,
        .row_title_width = 25,
        .column_title_height = 25,
        .column_titles = "x (m)|y (m)",
        .row_titles = "*digits",
        .cell_sizes = column_cell_sizes({115, 115}, bottom_points, 22),
        .font_size = layer_font_size,
        .callbacks = plain_select_change,
        .handler = row_handler::terrain_tab}},
      {LAYER_SLOT(layer_insert_point_buttons), LAYER_SLOT(layer_polygon_panels),
       layer_button({10, 270, 130, 25}, "Pkt. davor einf.", "Neuen Punkt vor aktuellem Punkt einfügen",
                    row_handler::layer_point_insert)},
      {LAYER_SLOT(layer_delete_point_buttons), LAYER_SLOT(layer_polygon_panels),
       layer_button({160, 270, 130, 25}, "Punkt löschen", "aktuellen Punkt löschen", row_handler::layer_point_delete)},
  };
  return rows;
}

#undef LAYER_SLOT

}  // namespace

// The terrain page must be built first: its tab box is the outside parent here, and its handle is
// read from the terrain record when this function runs.
void build_soil_layer_pages() {
  // Layers count from 1 up to and including soil_layer_page_count, so each slot array needs one
  // element more than there are pages. The rising order also appends the pages in the order of the
  // layers.
  for (int k = 1; k <= core::soil_layer_page_count; ++k)
    build_widget_table(
        layer_page_table(), core::soil_layer_mask_widgets,
        {.outside_parent = core::terrain_page_widgets.terrain_tab_box, .element = k, .element_text = layer_number(k)});
}

void append_soil_layer_page_names(std::vector<NamedHandle>& out) {
  // The range must match the one in build_soil_layer_pages, so that every page built also gets its
  // names; k keeps the entries of the different layers apart.
  for (int k = 1; k <= core::soil_layer_page_count; ++k)
    append_named_slots(layer_page_table(), core::soil_layer_mask_widgets, "soil_layer_mask", k, out);
}

}  // namespace gui
