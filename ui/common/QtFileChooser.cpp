/*
 * Implements the tools' file and list choices with Qt dialogs. It converts Windows-1252 titles,
 * prompts and '|'-separated filter strings into Qt's form, and returns chosen paths in the local
 * file-name encoding. Every dialog goes through OnInterfaceThread, which runs it directly on the
 * GUI thread or blocks a worker until the GUI thread has run it. Without a QApplication nothing is
 * shown, and every choice comes back empty. A directory set by SetDirectory is where each file
 * dialog opens.
 */
#include "ui/common/QtFileChooser.h"

#include "ui/common/UiText.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QThread>

namespace {

// Runs job on the interface thread and waits for it; false when there is no
// interface to show anything on.
template <class Job>
bool OnInterfaceThread(Job&& job)
{
    QCoreApplication* app = QCoreApplication::instance();
    // With a core application that has no widgets, or with no application at all, no dialog can be
    // shown.
    if (!qobject_cast<QApplication*>(app))
        return false;
    if (QThread::currentThread() == app->thread())
        job();
    else
        QMetaObject::invokeMethod(app, std::forward<Job>(job), Qt::BlockingQueuedConnection);
    return true;
}

std::string LocalPath(const QString& path)
{
    // encodeName gives the file system's bytes for the path, matching the decodeName used for the
    // start directory.
    const QByteArray local = QFile::encodeName(path);
    return std::string(local.constData(), static_cast<size_t>(local.size()));
}

}  // namespace

QStringList QtNameFilters(const std::string& filter)
{
    const QStringList parts = FromWin1252(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Walks name/pattern pairs. For "Name (*.a)|*.a;*.b|All files|*.*||", the split holds six
    // parts, and the empty name at index 4 ends the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        if (name.isEmpty())
            break;  // the "||" that ends the list
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << (pattern.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : pattern.trimmed());
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        // Qt reads the patterns from the parentheses, so a name that shows its own
        // (Windows) patterns gets the real ones in their place.
        const qsizetype paren = name.lastIndexOf(QLatin1Char('('));
        // paren > 0 leaves a name that is only a parenthesised text unchanged. Example: "Name
        // (*.a)" with "*.a;*.b" becomes "Name (*.a *.b)".
        if (paren > 0 && name.endsWith(QLatin1Char(')')))
            name = name.left(paren).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

QString QtDefaultSuffix(const std::string& defaultExtension)
{
    QString suffix = FromWin1252(defaultExtension).trimmed();
    // Strips every leading '*' and '.': "*.txt" gives "txt", and "*.*" gives an empty suffix, so
    // nothing is appended.
    while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

std::optional<std::string> CQtFileChooser::ChooseSaveFile(const std::string& title, const std::string& filter,
                                                          const std::string& defaultExtension)
{
    return ChooseFile(true, title, filter, defaultExtension);
}

std::optional<std::string> CQtFileChooser::ChooseOpenFile(const std::string& title, const std::string& filter)
{
    return ChooseFile(false, title, filter, std::string());
}

std::optional<std::string> CQtFileChooser::ChooseFile(bool save, const std::string& title,
                                                      const std::string& filter,
                                                      const std::string& defaultExtension)
{
    std::optional<std::string> chosen;
    // Without an interface, the job never runs and chosen stays empty.
    OnInterfaceThread([&] {
        QFileDialog dialog(m_parent.data(), FromWin1252(title));
        // An empty directory leaves the dialog in Qt's default start folder.
        if (!m_strDirectory.empty())
            dialog.setDirectory(QFile::decodeName(m_strDirectory.c_str()));
        dialog.setNameFilters(QtNameFilters(filter));
        if (save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // With this option off, Qt's question about overwriting an existing file stays on.
            dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
            dialog.setDefaultSuffix(QtDefaultSuffix(defaultExtension));
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        // Cancelling, or accepting with no selected file, leaves chosen empty.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = LocalPath(dialog.selectedFiles().first());
    });
    return chosen;
}

std::optional<int> CQtFileChooser::ChooseFromList(const std::string& title, const std::string& prompt,
                                                  const std::vector<std::string>& items)
{
    // An empty list returns at once, before any dialog is shown.
    if (items.empty())
        return std::nullopt;
    std::optional<int> chosen;
    OnInterfaceThread([&] {
        QStringList texts;
        for (const std::string& item : items)
            texts << FromWin1252(item);
        bool ok = false;
        // The list cannot be edited and starts on the first item.
        const QString choice = QInputDialog::getItem(m_parent.data(), FromWin1252(title), FromWin1252(prompt),
                                                     texts, 0, false, &ok);
        if (ok) {
            // The index is found from the chosen text, so among items with the same text the first
            // one's index is returned.
            const qsizetype index = texts.indexOf(choice);
            if (index >= 0)
                chosen = static_cast<int>(index);
        }
    });
    return chosen;
}
