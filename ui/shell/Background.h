#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>

class QPainter;
class QWidget;

// The one background picture that shows through every dialog and control. It is
// made once (our own artwork, drawn in code) and kept for the whole run.
const QPixmap& SharedBackground();

// Where the picture's top-left corner lies in the widget's coordinates: on the
// top-left corner of the widget's top-level window, so the picture lines up across
// a dialog, its controls and its tab pages.
QPoint BackgroundOrigin(const QWidget* widget);

// Paints the part of the picture that lies under rect of the widget.
void PaintSharedBackground(QWidget* widget, QPainter& painter, const QRect& rect);
