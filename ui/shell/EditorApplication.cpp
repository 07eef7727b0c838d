#include "ui/shell/EditorApplication.h"

#include <QDialog>
#include <QPointer>

#include <vector>

namespace {

std::exception_ptr& Escaped()
{
    static std::exception_ptr failure;
    return failure;
}

}  // namespace

CEditorApplication::CEditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CEditorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        EndRunAfter(std::current_exception());
    }
    return false;
}

void CEditorApplication::EndRunAfter(std::exception_ptr failure)
{
    if (!Escaped())
        Escaped() = failure;
    // done() rather than reject(): a dialog must not stop to ask about its changes now.
    std::vector<QPointer<QDialog>> open;
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog != modal)
            open.emplace_back(dialog);
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        open.insert(open.begin(), dialog);
    for (const QPointer<QDialog>& dialog : open) {
        if (dialog)
            dialog->done(QDialog::Rejected);
    }
}

void CEditorApplication::RethrowEscaped()
{
    std::exception_ptr failure = Escaped();
    Escaped() = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}
