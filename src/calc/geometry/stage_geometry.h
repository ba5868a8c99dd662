// Sets the shared geometry cells (ground surface, layer boundaries, groundwater work
// line, wall base, load flags) to a construction stage or the final state, and puts
// them back afterwards. A boundary or the water line that cannot be cut at the ground stays as it
// is where it lies under the ground everywhere; where it rises above the ground of a stage the run
// ends.
#pragma once

#include <vector>

#include "calc/geometry/wall_outline_data.h"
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

// Line 0 of construction stage k (1..stage_count) as the stage set-up builds it, from `lines`
// (line 0 the final ground line), the initial surface and the wall section `wall` that spans the
// stage; nothing is touched. `lines` comes back with line 0 rebuilt (the initial surface in front
// of the wall down to the stage level, the excavation floor, line 0 from the wall head on) or as
// it was: for another k, a stage level outside the wall, a line 0 equal to the initial surface,
// or a rebuilt line that would need more than 30 points (too_long). `level` is the stage level
// at which the groundwater line is cut, unset_point when the stage gives none.
struct StageGroundLine {
  task::LayerLines lines;
  real level;
  bool too_long;
};
StageGroundLine stage_ground_line(int32 k, const task::LayerLines& lines, const task::InitialSurface& initial,
                                  const task::CurrentWallSection& wall);
// Message 9953 for stage k, whose ground surface would need more than 30 points; raises the run status.
void report_stage_surface_too_long(int32 k);
// The level at which the final state cuts the groundwater line: that of the last point of line 0
// of `lines` strictly between the wall outline's points 3 and 1; `level` unchanged when there is none.
void final_state_cut_level(const task::LayerLines& lines, const WallOutline& outline, real& level);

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
// The same cut of `lines` and `water`.
ExcavationCut excavation_cut(const task::LayerLines& lines, const task::GroundwaterWorkLines& water, real level);
// The terrain of construction stage k (k > 0, the wall section `wall` spanning it) or of the final
// state (0, the wall `outline` built) as set_stage_geometry lays it, from the task's terrain and
// without touching it: line 0 of the stage (the final state's is the task's line 0), the layer
// boundaries and the groundwater line cut at it. The messages of the set-up are reported.
ExcavationCut stage_terrain(int32 k, const task::CurrentWallSection& wall, const WallOutline& outline);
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
