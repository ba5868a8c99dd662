// The kit's Qt window view: every widget of the model as a real Qt widget at
// its pixel position, input turned into model changes and callback codes, boxes
// and file browsers as Qt dialogs. For the program's start-up and the tests.
#pragma once

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "kit/gm_view.h"
#include "kit/qt/rtf_reader.h"

namespace gm::qt {

// The application object, made when there is none (kept for the whole run).
QApplication& ensure_application();
// A new Qt view (the application object made when missing); install it with gm::set_view.
std::unique_ptr<view> make_view();
// True when the Qt view is the view in use.
bool qt_view_active();
// The screen's pixels per pixel of the kit's geometry (gm::set_layout_font); 1 without the Qt view.
double layout_scale();

// Brings every Qt widget up to the model now (the view does so by itself before it waits or polls).
void sync();
// The Qt widget showing a handle: nullptr for none, menu entries and tree entries. Syncs first.
QWidget* widget_of(std::int32_t handle);
QAction* action_of(std::int32_t handle);
QTreeWidgetItem* tree_item_of(std::int32_t handle);
// What the RTF reader made of a rich-text entry's document (nullptr when it shows no RTF).
const RtfReading* rich_reading_of(std::int32_t handle);

// Box texts: "|" is a line break.
QString box_text(const std::string& text);
// The file browser's filter "pattern|description|..." as Qt name filters ("description (pattern)").
QStringList file_filters(const std::string& filter);

}  // namespace gm::qt
