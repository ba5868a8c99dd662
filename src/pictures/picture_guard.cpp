// The restore of what a picture changes to draw: the task records, the wall outline
// and the saved stage geometry.
#include "pictures/picture_guard.h"

#include "calc/geometry/stage_geometry_data.h"
#include "calc/geometry/wall_outline_data.h"
#include "pictures/pictures.h"
#include "task/task_data.h"

namespace pictures {


struct PictureGuard::Saved {
  task::TaskData task;
  calc::WallOutline outline;
  calc::StageGeometry stage;
  calc::OutlineFootBackup foot;
};

PictureGuard::PictureGuard()
    : saved_(new Saved{task::task_records, calc::wall_outline, calc::stage_geometry, calc::outline_foot_backup}) {}

PictureGuard::~PictureGuard() {
  task::task_records = saved_->task;
  calc::wall_outline = saved_->outline;
  calc::stage_geometry = saved_->stage;
  calc::outline_foot_backup = saved_->foot;
}

}  // namespace pictures
