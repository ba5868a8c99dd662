// Start-up choice of the kit's view without Qt headers: with a display the Qt
// view is installed, otherwise the headless view stays.
#pragma once

namespace gm::qt {

// Installs the Qt view (making the application object) when a display is available; returns
// whether it did. Without a display nothing changes and the headless view is used.
bool start_view(int& argc, char** argv);

}  // namespace gm::qt
