// The list of registered area resets.
#include "core/area_registry.h"

#include <cstring>
#include <vector>

namespace core {

namespace {

struct Entry {
  const char* name;
  AreaReset reset;
  const void* address;
  std::size_t size;
};

// A function-local list, so that registrations from static initialisers of
// other files find it constructed whatever the order of initialisation.
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}

}  // namespace

bool register_area_reset(const char* name, AreaReset reset, const void* address, std::size_t size) {
  entries().push_back({name, reset, address, size});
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

AreaSnapshot snapshot_areas() {
  AreaSnapshot all;
  all.reserve(entries().size());
  for (const Entry& e : entries()) {
    const auto* bytes = static_cast<const unsigned char*>(e.address);
    all.emplace_back(bytes, bytes + (bytes != nullptr ? e.size : 0));
  }
  return all;
}

std::vector<std::string> areas_changed_since(const AreaSnapshot& before) {
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < entries().size() && i < before.size(); ++i) {
    const Entry& e = entries()[i];
    if (e.address != nullptr && std::memcmp(e.address, before[i].data(), e.size) != 0) changed.emplace_back(e.name);
  }
  return changed;
}

}  // namespace core
