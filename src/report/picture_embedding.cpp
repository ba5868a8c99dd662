// Metafile pictures of the report document: the metafile drawn for a target is
// embedded into that target's file as an RTF picture group in hexadecimal.
#include <algorithm>

#include "core/data_folders.h"
#include "core/program_state.h"
#include "core/settings_data.h"
#include "kit/gino_graphics.h"
#include "kit/gm_notices.h"
#include "kit/sys.h"
#include "report/report.h"

namespace report {

namespace {

constexpr const char* picture_group_head[] = {
    "{{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}",
    "{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 0}}",
    "{\\sp{\\sn pibFlags}{\\sv 2}}{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}",
    "{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}{\\sp{\\sn fLine}{\\sv 0}}",
    "{\\sp{\\sn fLayoutInCell}{\\sv 0}}",
    "{\\sp{\\sn fAllowOverlap}{\\sv 0}}",
    "{\\sp{\\sn fLayoutInCell}{\\sv 0}}}",
    "\\picscalex100\\picscaley99\\piccropl0\\piccropr0\\piccropt0\\piccropb0",
};

constexpr std::size_t bytes_per_line = 40;

}  // namespace

void embed_wmf_picture(int32 target) {
  if (document_output_ended()) return;
  const bool preview = (target == 1);
  const std::filesystem::path path = picture_file_path(target);

  // The picture is read before anything is written, so a missing one leaves no broken group.
  // The one the metafile device has just written is taken from it while the file is still there.
  std::string bytes;
  const bool kept = gino::written_metafile_bytes(path.string(), bytes) &&
                    sys::file_size(path) == static_cast<std::int64_t>(bytes.size());
  if (!kept && !sys::read_file(path, bytes)) {
    gm::display_info_box("Fehler mit Datei",
                         "Die Datei  " + path.string() + " kann nicht gelesen werden oder ist nicht vorhanden");
    abort_document_output();
    return;
  }

  end_heading_keep();
  for (const char* line : picture_group_head) write_document_line(preview, line);
  const bool large = core::program_state.sketch_state.large_picture > 0;
  if (large) {
    write_document_line(preview, "\\picw13928\\pich19150");
    write_document_line(preview, "\\picwgoal9100\\pichgoal12357");
    core::program_state.document_blank_skip = 2;
  } else {
    write_document_line(preview, "\\picw10689\\pich7387");
    write_document_line(preview, "\\picwgoal7622\\pichgoal5226");
  }
  write_document_line(preview, "\\wmetafile8");

  static const char digits[] = "0123456789ABCDEF";
  char line[2 * bytes_per_line];
  for (std::size_t first = 0; first < bytes.size(); first += bytes_per_line) {
    const std::size_t count = std::min(bytes_per_line, bytes.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
      const auto b = static_cast<unsigned char>(bytes[first + i]);
      line[2 * i] = digits[b >> 4];
      line[2 * i + 1] = digits[b & 0x0F];
    }
    write_document_line(preview, std::string_view(line, 2 * count));
  }
  write_document_line(preview, large ? "}}\\par" : "}}");
}

}  // namespace report
