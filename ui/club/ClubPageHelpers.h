#pragma once

#include <QString>

class CSpinEditCtrl;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Small builders for the club editor's pages: each control named after its caption.
namespace ClubPage {

QString Text(const char* win1252);
QLabel* Label(QWidget* parent, const char* caption);
// A caption in column column of the row and the control beside it.
QLineEdit* Edit(QGridLayout* grid, int row, const char* caption, int column = 0);
CSpinEditCtrl* Spin(QGridLayout* grid, int row, const char* caption, int low, int high, int column = 0);
QCheckBox* Check(QWidget* parent, const char* caption);
QPushButton* Button(QWidget* parent, const QString& caption);
QGroupBox* Group(QWidget* parent, const char* caption);

}  // namespace ClubPage
