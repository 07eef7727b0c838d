/*
 * Builders the assistant windows share: Windows-1252 literals turned into QString, a buddy label
 * whose text also becomes the control's accessible caption, and an OK box, optionally with
 * Annulla, whose buttons are named from their captions.
 */
#include "ui/assistants/AssistantHelpers.h"

#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace assistants {

QString Text(const char* win1252) { return FromWin1252(win1252); }

QLabel* Caption(const char* win1252, QWidget* control, QWidget* parent)
{
    auto* label = new QLabel(Text(win1252), parent);
    label->setBuddy(control);
    SetAccessibleCaption(control, label->text());
    return label;
}

QAbstractButton* Named(QAbstractButton* button)
{
    SetAccessibleCaption(button, button->text());
    return button;
}

QDialogButtonBox* OkCancel(QWidget* parent, bool cancel)
{
    auto* box = new QDialogButtonBox(cancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok,
                                     parent);
    // Captions are set before the loop so each accessible name matches the text finally shown.
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    if (cancel)
        box->button(QDialogButtonBox::Cancel)->setText(Text("Annulla"));
    for (QAbstractButton* b : box->buttons())
        Named(b);
    return box;
}

}  // namespace assistants
