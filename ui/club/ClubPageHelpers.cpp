/*
 * Builds the club pages' captioned controls. Captions are converted from Windows-1252. Each grid
 * builder creates its label and control on the widget the grid lays out, places them in column and
 * column + 1 of the row, and makes the label the control's buddy. The control also takes the
 * caption as its accessible name.
 */
#include "ui/club/ClubPageHelpers.h"

#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"
#include "ui/controls/SpinEditCtrl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ClubPage {

QString Text(const char* win1252)
{
    return FromWin1252(win1252);
}

QLabel* Label(QWidget* parent, const char* caption)
{
    return new QLabel(Text(caption), parent);
}

QLineEdit* Edit(QGridLayout* grid, int row, const char* caption, int column)
{
    QWidget* parent = grid->parentWidget();
    QLabel* label = Label(parent, caption);
    auto* edit = new QLineEdit(parent);
    // Only what the record's code page can hold is typed.
    edit->setValidator(new CWin1252Validator(edit));
    label->setBuddy(edit);
    SetAccessibleCaption(edit, label->text());
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

CSpinEditCtrl* Spin(QGridLayout* grid, int row, const char* caption, int low, int high, int column)
{
    QWidget* parent = grid->parentWidget();
    QLabel* label = Label(parent, caption);
    auto* spin = new CSpinEditCtrl(parent);
    spin->SetIntRange(low, high);
    // Wide enough for the longest number of the range, not the whole row.
    spin->setMaximumWidth(spin->fontMetrics().horizontalAdvance(QString::number(high) + QStringLiteral("0000")) + 30);
    label->setBuddy(spin);
    SetAccessibleCaption(spin, label->text());
    grid->addWidget(label, row, column);
    grid->addWidget(spin, row, column + 1);
    return spin;
}

QCheckBox* Check(QWidget* parent, const char* caption)
{
    auto* box = new QCheckBox(Text(caption), parent);
    SetAccessibleCaption(box, box->text());
    return box;
}

QPushButton* Button(QWidget* parent, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    SetAccessibleCaption(button, caption);
    // Not an auto-default button, so Enter pressed in a page's field inside a dialog does not
    // trigger this button.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* Group(QWidget* parent, const char* caption)
{
    return new QGroupBox(Text(caption), parent);
}

}  // namespace ClubPage
