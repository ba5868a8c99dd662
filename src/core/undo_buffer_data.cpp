// The one instance of the undo buffer, all zero at program start.
#include "core/undo_buffer_data.h"

#include "core/area_registry.h"

namespace core {

UndoBuffer undo_buffer{};
PELLISTO_RESET_AREA(undo_buffer);

}  // namespace core
