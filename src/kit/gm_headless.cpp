// The headless view: boxes and file browsers answer from a script (or with the
// answer that changes nothing) and may echo to standard error; waiting for an
// action runs the next scripted user step; the record of the boxes shown; the
// view in use. Widget-free: a scripted step may act on widgets, but the view
// only runs it.
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/gm_notices.h"
#include "kit/headless.h"
#include "kit/headless_view.h"
#include "kit/sys.h"
#include "kit/text.h"

namespace gm {

namespace {

// The script and the record of one run; reset with the model.
struct HeadlessScript {
  std::deque<std::int32_t> message_answers;
  std::deque<std::pair<std::string, std::string>> browser_answers;  // folder, name
  std::deque<std::function<void()>> steps;
  std::deque<std::function<void()>> poll_steps;
  std::vector<BoxRecord> boxes;
};

HeadlessScript g_script;
bool g_echo = true;

void echo(const std::string& title, const std::string& text) {
  if (!g_echo) return;
  std::string shown = text;
  for (char& c : shown)
    if (c == '|') c = '\n';
  std::fprintf(stderr, "%s\n%s\n", kit::trim_right(title).c_str(), kit::trim_right(shown).c_str());
  std::fflush(stderr);
}

class headless_view final : public view {
 public:
  bool has_display() const override { return false; }

  bool wait_for_action() override {
    if (g_script.steps.empty()) return false;
    std::function<void()> step = std::move(g_script.steps.front());
    g_script.steps.pop_front();
    if (step) step();
    return true;
  }

  void process_pending() override {
    if (g_script.poll_steps.empty()) return;
    std::function<void()> step = std::move(g_script.poll_steps.front());
    g_script.poll_steps.pop_front();
    if (step) step();
  }

  std::int32_t message_box(const BoxRecord& box) override {
    echo(box.title, box.text);
    if (!g_script.message_answers.empty()) {
      std::int32_t a = g_script.message_answers.front();
      g_script.message_answers.pop_front();
      return a;
    }
    switch (box.buttons) {
      case 2:
        return answer_cancel;
      case 3:
      case 4:
        return answer_no;
      default:
        return answer_ok;
    }
  }

  void notice_box(const BoxRecord& box) override { echo(box.title, box.text); }

  void file_browser(const FileBrowserRequest& request, std::string& name, std::string& folder) override {
    echo(request.title, request.filter);
    if (!g_script.browser_answers.empty()) {
      auto [f, n] = g_script.browser_answers.front();
      g_script.browser_answers.pop_front();
      folder = f;
      name = n;
      return;
    }
    name.clear();
  }

  void screen_size(std::int32_t& width, std::int32_t& height) const override { sys::screen_size(width, height); }
};

}  // namespace

std::unique_ptr<view> make_headless_view() { return std::make_unique<headless_view>(); }
bool is_headless_view(const view& v) { return dynamic_cast<const headless_view*>(&v) != nullptr; }
void record_box(const BoxRecord& box) {
  // A long windowed session keeps only the recent boxes.
  constexpr std::size_t kept = 1000;
  if (g_script.boxes.size() >= 2 * kept) g_script.boxes.erase(g_script.boxes.begin(), g_script.boxes.end() - kept);
  g_script.boxes.push_back(box);
}

void reset_headless_script() { g_script = HeadlessScript{}; }

// ---- The view in use ---------------------------------------------------------------------------

namespace {
std::unique_ptr<view> g_view;
}  // namespace

void set_view(std::unique_ptr<view> v) { g_view = v ? std::move(v) : make_headless_view(); }

view& current_view() {
  if (!g_view) g_view = make_headless_view();
  return *g_view;
}

bool headless_view_active() { return is_headless_view(current_view()); }

}  // namespace gm

namespace gm::headless {

void answer_message_boxes(const std::vector<std::int32_t>& answers) {
  for (std::int32_t a : answers) g_script.message_answers.push_back(a);
}
void answer_file_browser(const std::string& folder, const std::string& name) {
  g_script.browser_answers.emplace_back(folder, name);
}
const std::vector<BoxRecord>& boxes() { return g_script.boxes; }
void clear_boxes() { g_script.boxes.clear(); }
void set_box_echo(bool on) { g_echo = on; }
bool box_echo() { return g_echo; }

void add_step(std::function<void()> step) { g_script.steps.push_back(std::move(step)); }
std::size_t pending_steps() { return g_script.steps.size(); }
void add_poll_step(std::function<void()> step) { g_script.poll_steps.push_back(std::move(step)); }
std::size_t pending_poll_steps() { return g_script.poll_steps.size(); }

}  // namespace gm::headless
