// A picture draws from the task and may have to make a wall section current, build its
// outline or cut the layers to draw it; this guard puts the task, the wall outline and
// the stage geometry back as they were when the picture returns.
#pragma once

#include <memory>

namespace graphics {

class PictureGuard {
 public:
  PictureGuard();
  ~PictureGuard();
  PictureGuard(const PictureGuard&) = delete;
  PictureGuard& operator=(const PictureGuard&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace graphics
