#pragma once
// Controls placed at the fixed pixel places of a window's design.

#include <QLabel>
#include <QPushButton>

namespace korvani {

// The credits line: version, year and maker.
QString credits_line();

// The design's places were laid out for an 11-pixel interface font.
void use_design_font(QWidget* window);

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);

QLabel* make_label(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);

}  // namespace korvani
