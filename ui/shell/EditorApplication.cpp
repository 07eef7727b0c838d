/*
 * Sets up the application's names, icon and Qt's Italian texts. It also carries an exception out
 * of Qt's event dispatch. notify catches what a handler throws, and EndRunAfter keeps the first
 * failure and ends the open dialogs. RethrowEscaped then throws that failure once the main window
 * has returned.
 */
#include "ui/shell/EditorApplication.h"

#include "common/StringTable.h"
#include "ui/common/UiText.h"
#include "ui/shell/Art.h"
#include "ui/shell/EditorStartupShell.h"

#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

// A function-local static that holds the first escaped failure until RethrowEscaped takes it.
std::exception_ptr& Escaped()
{
    static std::exception_ptr failure;
    return failure;
}

}  // namespace

bool InstallQtItalianTexts()
{
    // QPointer becomes null if the translator is deleted, and the next call then loads it again.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    // The application is its parent; release() leaves it owned by the application alone, and the
    // unique_ptr deletes a translator that never loaded.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
        // Qt's own translation folder is tried before the program's.
        if (translator->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            installed = translator.release();
            return true;
        }
    }
    return false;
}

bool SetUpEditorApplication()
{
    QApplication::setApplicationName(UiString(IDS_APP_NAME));
    QApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    QApplication::setWindowIcon(EditorIcon());
    return InstallQtItalianTexts();
}

CEditorApplication::CEditorApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CEditorApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The exception is kept, and notify returns false as if nobody handled the event.
        EndRunAfter(std::current_exception());
    }
    return false;
}

void CEditorApplication::EndRunAfter(std::exception_ptr failure)
{
    // Later failures are dropped, so the first one is what gets rethrown.
    if (!Escaped())
        Escaped() = failure;
    // done() rather than reject(): a dialog must not stop to ask about its changes now.
    std::vector<QPointer<QDialog>> open;
    // The active modal dialog goes first and the other visible dialogs follow it; QPointer skips
    // any dialog that is destroyed while an earlier one ends.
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
    // It is cleared before the throw, so a second call throws nothing.
    Escaped() = nullptr;
    if (failure)
        std::rethrow_exception(failure);
}
