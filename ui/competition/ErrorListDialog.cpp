/*
 * Builds a modal window on the stack around a read-only view of the error list's text, converted
 * from Windows-1252, runs it with exec, and reports whether it ended accepted.
 */
#include "ui/competition/ErrorListDialog.h"

#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/DialogB.h"
#include "ui/controls/MyButton.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

bool AskIgnoreErrors(const TErrorList& errors, QWidget* parent)
{
    CDialogB dialog(parent);
    dialog.setObjectName(QStringLiteral("ErrorListDialog"));
    dialog.setWindowTitle(QStringLiteral("KORA Manager 07 - Attenzione!"));
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setPlainText(FromWin1252(errors.Text()));
    SetAccessibleCaption(text, QStringLiteral("Errori"));
    layout->addWidget(text);
    auto* ok = new CMyButton(QStringLiteral("OK"), &dialog);
    auto* ignore = new CMyButton(QStringLiteral("Ignora"), &dialog);
    SetAccessibleCaption(ok, ok->text());
    SetAccessibleCaption(ignore, ignore->text());
    ok->setDefault(true);
    // "OK" ends the dialog as rejected and "Ignora" ends it as accepted, so the default button,
    // which Enter presses, leads back to the editor. These go through CDialogB's accept and
    // reject, and from there to OnOK and OnCancel. A QDialog is a window even when it has a
    // parent, so those calls close it.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ignore, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(ignore);
    layout->addLayout(row);
    dialog.resize(420, 260);
    return dialog.exec() == QDialog::Accepted;
}
