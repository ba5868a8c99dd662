// The headless view inside the kit: made at start-up when no other view is
// installed, and the record of the boxes shown (kept for every view).
#pragma once

#include <memory>

#include "kit/gm_view.h"

namespace gm {

std::unique_ptr<view> make_headless_view();
bool is_headless_view(const view& v);
// Appends a shown box to the record that headless::boxes() returns.
void record_box(const BoxRecord& box);
// Forgets the script and the record of the boxes (part of gm::reset_model).
void reset_headless_script();

}  // namespace gm
