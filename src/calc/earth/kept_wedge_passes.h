// The passes of the trial wedges of an earth-pressure run kept for the next run of the same
// body: the one-body searches run the same trial bodies in every construction stage, and the
// passes read nothing of what the excavation changes in front of the wall.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types.h"

namespace calc {

// While one lives, calculate_earth_pressure keeps what its passes of the trial wedges leave
// (the two walks, the loads scaled between them and the outline put back) and takes it again
// where a later run reads the same; without one, every run walks its wedges.
class WedgePassesKept {
 public:
  WedgePassesKept();
  ~WedgePassesKept();
  WedgePassesKept(const WedgePassesKept&) = delete;
  WedgePassesKept& operator=(const WedgePassesKept&) = delete;
};

// Called by the run after the loads are placed on the wall back: true where the passes of an
// earlier run that read the same were put back (with their messages and status), false where
// they are to be walked; what they read may then be noted for finish_wedge_passes.
bool take_kept_wedge_passes();
// Called after the passes, whether they ended early or not: keeps what they left where the run
// did not fail.
void finish_wedge_passes();

// Called by the trial wedges with the slip angle of each piece whose groundwater inclination may
// be compared with it for the message: the kept passes read the line only from a window on.
void note_water_slip_angle(real theta);

// How often kept passes were taken again (in a unit, with what its worker took in the step so
// far), and how many the store keeps.
std::uint64_t kept_wedge_passes_taken_again();
std::size_t kept_wedge_passes_count();

}  // namespace calc
