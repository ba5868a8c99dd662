// The one instance of the undo buffer, all zero at program start.
#include "core/undo_buffer_data.h"

namespace core {

UndoBuffer undo_buffer{};

}  // namespace core
