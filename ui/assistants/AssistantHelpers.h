#pragma once

#include <QString>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QWidget;

// Small pieces the assistant windows share.
namespace assistants {

// A Windows-1252 literal as shown.
QString Text(const char* win1252);
// A label over control, naming it.
QLabel* Caption(const char* win1252, QWidget* control, QWidget* parent);
// A button named by its caption.
QAbstractButton* Named(QAbstractButton* button);
// OK (and Annulla when asked) with named buttons.
QDialogButtonBox* OkCancel(QWidget* parent, bool cancel = true);

}  // namespace assistants
