// A program session in the process, without a display: a fresh program in a folder of its own
// (the working directory while it runs), user steps that act between the actions, the boxes
// it showed, and fake programs on PATH that record the arguments they were started with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "core/settings.h"
#include "core/widget_handles.h"
#include "kit/gino_registry.h"
#include "kit/gm.h"
#include "kit/headless.h"
#include "kit/sys.h"
#include "report/report_fixture.h"
#include "support/test_env.h"

namespace app_test {

namespace fs = std::filesystem;

inline fs::path example(const char* name) { return fs::path(PELLISTO_SOURCE_ROOT) / "examples" / name; }

// Runs the program in the process with the arguments (the program's name comes first); the
// user's steps run whenever the queue is empty. Returns the exit status.
inline int run_program(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"pellisto"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return app::main_program(static_cast<int>(words.size()), argv.data());
}

class Session : public ::testing::Test {
 public:
  static std::size_t boxes_titled(const std::string& title) {
    std::size_t n = 0;
    for (const gm::BoxRecord& b : gm::headless::boxes()) n += b.title == title ? 1 : 0;
    return n;
  }
  static bool box_titled(const std::string& title) { return boxes_titled(title) > 0; }

  static std::string window_title() {
    std::string title;
    gm::enq_widget_prop(core::master_window_widgets.master_window, gm::prop_title, title);
    return title;
  }
  static std::string status_text() { return gm::enq_status_bar_text(core::master_window_widgets.status_bar, 1); }

 protected:
  void SetUp() override {
    test_support::fresh_state();
    folder_ = test_support::fresh_folder("session");
    programs_ = test_support::fresh_folder("programs");
    here_ = sys::current_directory();
    sys::set_current_directory(folder_);
    const char* path = std::getenv("PATH");
    old_path_ = path != nullptr ? path : "";
    setenv("PATH", (programs_.string() + ":" + old_path_).c_str(), 1);
    // No real word processor is started: the stored commands name a recorder.
    store("RtfCommand", "1");
    store("RtfOpen", recorder("oeffnen").string() + " %1");
    store("RtfPrnt", recorder("drucken").string() + " %1");
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    sys::set_current_directory(here_);
  }

  int run(const std::vector<std::string>& arguments = {}) { return run_program(arguments); }

  static void store(const char* name, const std::string& value) {
    ASSERT_EQ(gino::create_registry_value(0, core::settings_key, name, 1, value), 0);
  }

  // A program of that name on PATH that writes its arguments, one a line, to <name>.args.
  fs::path recorder(const std::string& name) {
    const fs::path script = programs_ / name;
    const fs::path out = args_file(name);
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
                          << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }
  fs::path args_file(const std::string& name) const { return programs_ / (name + ".args"); }

  // The arguments the recorder was started with (waiting a while for a detached start); empty
  // when it did not run.
  std::vector<std::string> recorded(const std::string& name, bool wait = true) const {
    const fs::path out = args_file(name);
    for (int i = 0; wait && i < 100 && !fs::exists(out); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(out)) return {};
    return report_test::lines_of(report_test::read_bytes(out));
  }

  // The task file copied into the session's folder.
  fs::path copy_task(const char* from = "sample.plx", const std::string& name = "wand1.plx") {
    fs::copy_file(example(from), folder_ / name, fs::copy_options::overwrite_existing);
    return folder_ / name;
  }

  fs::path folder_;
  fs::path programs_;
  fs::path here_;
  std::string old_path_;
};

}  // namespace app_test
