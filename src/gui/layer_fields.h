// The value fields of a soil layer page, one row each: the entry, the layer value it shows, the
// recorder kind of its undo entry, the column of its copy on the page "Listen", its help key and
// its picture. The fill, the reader and the handler of the layer pages loop over this table.
#pragma once

#include "core/types.h"
#include "core/undo_buffer_data.h"
#include "core/widget_handles.h"

namespace gui {

struct LayerField {
  core::SoilLayerMaskWidgets::per_layer core::SoilLayerMaskWidgets::*entry;
  // 0: the designation (task::SoilLayerTable::layer_names); 1-4: that layer parameter, which is
  // also its column in the parameter table of the page "Listen".
  int parameter;
  int32 undo_kind;
  const char* help;
  int32 picture;
  int32 picture_variant;
};

inline constexpr LayerField layer_fields[] = {
    {&core::SoilLayerMaskWidgets::layer_name_entries, 0, core::undo_kind_text_entry, "[HELP Bez]", 7, 1},
    {&core::SoilLayerMaskWidgets::layer_unit_weight_entries, 1, core::undo_kind_value_entry, "[HELP Kennw]", 9, 1},
    {&core::SoilLayerMaskWidgets::layer_buoyant_weight_entries, 2, core::undo_kind_value_entry, "[HELP Kennw]", 9, 2},
    {&core::SoilLayerMaskWidgets::layer_cohesion_entries, 3, core::undo_kind_value_entry, "[HELP Kennw]", 9, 3},
    {&core::SoilLayerMaskWidgets::layer_friction_entries, 4, core::undo_kind_value_entry, "[HELP Kennw]", 9, 4},
};

static_assert(layer_fields[1].parameter == 1 && layer_fields[4].parameter == 4,
              "row c of the table shows layer parameter c");

// The entry of field f on the page of layer k.
inline int32 layer_field_entry(const LayerField& f, int32 layer) {
  return (core::soil_layer_mask_widgets.*f.entry)[layer];
}

}  // namespace gui
