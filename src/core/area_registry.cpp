// The list of registered area resets.
#include "core/area_registry.h"

#include <vector>

namespace core {

namespace {

struct Entry {
  const char* name;
  AreaReset reset;
};

// A function-local list, so that registrations from static initialisers of
// other files find it constructed whatever the order of initialisation.
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

}  // namespace

bool register_area_reset(const char* name, AreaReset reset) {
  entries().push_back({name, reset});
  return true;
}

void reset_all_areas() {
  for (const Entry& e : entries()) e.reset();
}

int registered_area_count() { return static_cast<int>(entries().size()); }

const char* registered_area_name(int i) {
  if (i < 0 || i >= registered_area_count()) return "";
  return entries()[static_cast<std::size_t>(i)].name;
}

}  // namespace core
