// Sets the shared geometry cells (ground surface, layer boundaries, groundwater work
// line, wall base, load flags) to a construction stage or the final state, and puts
// them back afterwards. A boundary or the water line that cannot be cut at the ground stays as it
// is where it lies under the ground everywhere; where it rises above the ground of a stage the run
// ends.
#pragma once

#include <vector>

#include "core/types.h"
#include "task/task_data.h"

namespace calc {

// Stage codes of set_stage_geometry and set_stage_ground_surface.
inline constexpr int32 final_state_stage = 0;
inline constexpr int32 restore_stage = -1;

// A level or coordinate at or above this is a marker, not a real value.
inline constexpr real real_coordinate_limit = 1e8f;
// The level of an unset point or crossing; also "no cut level".
inline constexpr real unset_point = 1e10f;
// A line-0 point this close to the wall head in x and y is the head on the ground line.
inline constexpr real head_match_tolerance = 0.0005f;
// The excavation floor ends this share of the wall width in front of the face.
inline constexpr real floor_point_share = 0.75f;
// Groundwater points at the cut level after the first are raised by this (m).
inline constexpr real groundwater_raise = 0.01f;

// Messages of the stage set-up: a boundary or the groundwater line that cannot be cut
// at the stage's ground surface and rises above it (they keep their points; a line that
// cannot be cut but lies under the ground everywhere is cut already and raises none), and
// a stage ground surface that would need more than 30 points (line 0 stays as it was).
inline constexpr int32 message_boundary_not_cut = 9951;
inline constexpr int32 message_groundwater_not_cut = 9952;
inline constexpr int32 message_stage_surface_too_long = 9953;

// k in 1..stage_count: construction stage k; 0: the final state; -1: the restore of
// what the last set-up changed (except the load flags). Other values do nothing.
void set_stage_geometry(int32 k);

// Saves (k > 0), rebuilds or restores (k = -1) the ground surface line (line 0) and
// the initial surface; `level` becomes the level at which the cut adjusts the
// groundwater line, and is left as it was when there is none (it should start at
// unset_point).
void set_stage_ground_surface(int32 k, real& level);

// The task's ground surface and layer boundaries (lines 0..layer_count of layer_lines) and its
// groundwater work lines, the boundaries 1..layer_count and the first groundwater line laid under
// line 0 as mode 1 of cut_layers_at_excavation lays them; the lines that could not be laid under
// the ground (kept as they are) are named. The task is not touched and nothing is reported.
struct ExcavationCut {
  task::LayerLines lines;
  task::GroundwaterWorkLines water;
  std::vector<int32> boundaries_not_cut;
  bool groundwater_not_cut;
};
ExcavationCut excavation_cut(real level);
// Messages 9951 and 9952 for the lines of `cut` that could not be cut, each raising the run status.
void report_uncut_lines(const ExcavationCut& cut);

// Mode 1: saves the layer boundaries 1..layer_count and the groundwater work line and
// lays them under line 0; from the second groundwater point at `level` on, each is
// raised by 0.01 (nothing when level is unset_point). Mode 0: puts them back. Nothing
// when line 0 has no point or ends left of the head of wall section 1.
void cut_layers_at_excavation(int32 mode, real level);

// The calculation run's copy of the terrain at its start: line 0, the initial surface and the
// layer boundaries 1..layer_count with their counts, and the groundwater work line.
void save_stage_terrain();

}  // namespace calc
