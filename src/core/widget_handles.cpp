// The widget table and the names of its groups; every handle is 0 until the
// builders store the kit's handles.
#include "core/widget_handles.h"

#include "core/area_registry.h"

namespace core {

// The empty braces zero the plain int32 handles, so a widget not built yet reads as 0.
WidgetHandles widget_handles{};
PELLISTO_RESET_AREA(widget_handles);

// These names are references into widget_handles, not second records: a handle stored through
// either is seen through both, and overwriting the table in place leaves them valid. A new group
// needs its member in WidgetHandles before it can be bound here.
MasterWindowWidgets& master_window_widgets = widget_handles.master_window_widgets;
TextPageWidgets& text_page_widgets = widget_handles.text_page_widgets;
WallPageWidgets& wall_page_widgets = widget_handles.wall_page_widgets;
TerrainPageWidgets& terrain_page_widgets = widget_handles.terrain_page_widgets;
SoilLayerMaskWidgets& soil_layer_mask_widgets = widget_handles.soil_layer_mask_widgets;
ChecksPageWidgets& checks_page_widgets = widget_handles.checks_page_widgets;
LoadsPageWidgets& loads_page_widgets = widget_handles.loads_page_widgets;
DesignPageWidgets& design_page_widgets = widget_handles.design_page_widgets;
OutputPageWidgets& output_page_widgets = widget_handles.output_page_widgets;
ListsPageWidgets& lists_page_widgets = widget_handles.lists_page_widgets;
CalculationPageWidgets& calculation_page_widgets = widget_handles.calculation_page_widgets;
GraphicEditorWidgets& graphic_editor_widgets = widget_handles.graphic_editor_widgets;
// This group's record type comes from core/dialog_widgets.h, but its storage lies in
// widget_handles like the others'.
DialogWidgets& dialog_widgets = widget_handles.dialog_widgets;

}  // namespace core
