// The list of the areas a unit of the calculation writes.
#include "core/unit_areas.h"

#include <vector>

namespace core {

namespace {

// A function-local list, so that registrations from static initialisers of other files find
// it constructed whatever the order of initialisation.
std::vector<UnitArea>& areas() {
  static std::vector<UnitArea> list;
  return list;
}

}  // namespace

bool register_unit_area(const UnitArea& area) {
  areas().push_back(area);
  return true;
}

int32 unit_area_count() { return static_cast<int32>(areas().size()); }
const UnitArea& unit_area(int32 i) { return areas()[static_cast<std::size_t>(i)]; }

void (*unit_probe)(bool begin) = nullptr;

}  // namespace core
