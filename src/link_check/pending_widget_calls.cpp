// The widget routines that layers below the masks still call, named here so that
// the link check lets them through and nothing else. Each goes when its calls move
// up into gui or app; a new call from below the masks fails the link check until
// it is named here, with its reason. Linked only into the link check, never run.
#include <cstdlib>

#include "kit/gm.h"

namespace gm {

// report/report_prologue: a text read from its entry.
void enq_text_setting(std::int32_t, std::string&, std::int32_t) { std::abort(); }
// report/rtf_writers: the tree of the document's headings.
std::int32_t create_tree_entry(std::int32_t, std::int32_t, const std::string&) { std::abort(); }
void define_callback(std::int32_t, std::int32_t) { std::abort(); }
// report/report_document: the tree's entries of the document before erased.
void erase_widget(std::int32_t) { std::abort(); }
// report/report_document: the document loaded into its preview and the view moved to a chapter.
std::int32_t get_text_from_file(std::int32_t, const std::string&, std::int32_t) { std::abort(); }
std::vector<std::int32_t> find_first_texts(std::int32_t, const std::vector<std::string>&) { std::abort(); }
void set_selected_text_range(std::int32_t, std::int32_t, std::int32_t) { std::abort(); }

}  // namespace gm
