// The program's icon resources in one table: each name the windows pass as an icon stands for a
// desktop theme icon where the icon theme has a standard one, or for the program's own SVG file
// in the installed data folder's icons/ (data/share/icons in the source tree).
#include <string>

#include "core/data_folders.h"
#include "gui/main_window.h"
#include "kit/gm.h"

namespace gui {

namespace {

struct IconResource {
  const char* name;
  // The theme icon's name, or nullptr for the program's own file icons/<name>.svg.
  const char* theme_icon;
};

constexpr IconResource icon_resources[] = {
    // The kit's stock icons.
    {"mstd1001", "document-new"},
    {"mstd1002", "document-open"},
    {"mstd1004", "edit-cut"},
    {"mstd1005", "edit-copy"},
    {"mstd1006", "edit-paste"},
    {"mstd1007", "document-print"},
    {"mstd1008", "help-contents"},
    {"MSML1037", "preferences-desktop-font"},
    {"MSML1069", "help-about"},
    {"MSML1086", "edit-delete"},
    {"MSML1091", "edit-undo"},
    // The program's own resources with a standard counterpart.
    {"zulver", "document-open-recent"},
    {"save", "document-save"},
    {"saveu", "document-save-as"},
    {"fdel", "user-trash"},
    {"font", "preferences-desktop-font"},
    {"undo", "edit-undo"},
    {"pktp", "list-add"},
    {"pktm", "list-remove"},
    // The program's own pictures.
    {"angl", nullptr},
    {"bere", nullptr},
    {"export", nullptr},
    {"erge", nullptr},
    {"word", nullptr},
    {"para", nullptr},
    {"test", nullptr},
    {"grab", nullptr},
    {"kopf", nullptr},
    {"fuss", nullptr},
    {"fntp", nullptr},
    {"fntm", nullptr},
    {"schf", nullptr},
    {"rast", nullptr},
    // The zoom: the theme's forms look greyed, as if they did not apply.
    {"lupp", nullptr},
    {"lupm", nullptr},
    {"org0", nullptr},
    {"bepu", nullptr},
    {"pelo", nullptr},
    {"quarvel", nullptr},
    {"Gee", nullptr},
};

}  // namespace

void define_icon_resources() {
  const std::filesystem::path folder = core::installed_data_folder() / "icons";
  for (const IconResource& icon : icon_resources) {
    const std::string name = icon.name;
    gm::define_icon_resource(name, icon.theme_icon != nullptr ? icon.theme_icon : (folder / (name + ".svg")).string());
  }
}

}  // namespace gui
