#pragma once

#include <QApplication>

#include <exception>

// What every interactive run sets up on the application: its names and icon, and
// Qt's own texts (standard buttons, file dialogs) in Italian. False when Qt's
// Italian translation is not installed; its texts then stay in English.
bool SetUpEditorApplication();
// Loads Qt's Italian translation from Qt's translation folder, else from
// "translations" beside the program. True when one is in use.
bool InstallQtItalianTexts();

// The editor's application object. Qt cannot carry an exception out of an event
// handler, so one that escapes is kept here instead, every open dialog is ended,
// and the start-up receives it once the main window has returned.
class CEditorApplication : public QApplication {
    Q_OBJECT
public:
    CEditorApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Keeps the first failure and ends the modal loops of all open dialogs,
    // innermost first, without asking them anything.
    static void EndRunAfter(std::exception_ptr failure);
    // Throws what escaped since the last call, if anything did.
    static void RethrowEscaped();
};
