#pragma once
// What the tests of the editing dialogs share: a prompt that says yes, a copy of
// the sample installation, the main window on an installation, the files of a
// folder to compare before and after, a hook on the next modal dialog, and the
// check that every input is named.
#include "TestUtil.h"
#include "common/UserPrompt.h"
#include "ui/common/AccessibleName.h"
#include "ui/main/DlgMainMenu.h"
#include "world/World.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Answers every question with Yes (Ok where that is the only button).
class CQuietPrompt : public IUserPrompt {
public:
    PromptAnswer Ask(int, const std::string&, PromptButtons buttons, PromptIcon,
                     std::optional<PromptAnswer> = std::nullopt) override
    {
        return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Yes;
    }
};

// Every regular file of dir with its bytes, by name.
inline std::map<std::string, std::string> FilesOf(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return files;
}

// The main window's options for an installation, without the renderer plug-in.
inline TMainMenuOptions MainWindowOptions(const std::filesystem::path& install, IUserPrompt& prompt)
{
    TMainMenuOptions options;
    options.m_strInstallDir = install.string();
    options.m_pPrompt = &prompt;
    options.m_bExternal = true;
    return options;
}

// Chooses a country in the main window's lists; false when it could not be chosen.
inline bool ShowCountry(DlgMainMenu& w, int country)
{
    w.SelectContinent(w.World().Country(country).m_u8Continent & 7);
    w.SelectCountry(country);
    return w.CurrentCountry() == country;
}

// The files of before that dir no longer holds with the same bytes, by name.
inline std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                             const std::filesystem::path& dir)
{
    std::vector<std::string> changed;
    const auto now = FilesOf(dir);
    for (const auto& [file, bytes] : before)
        if (!now.count(file) || now.at(file) != bytes)
            changed.push_back(file);
    return changed;
}

// A copy of the bundled sample installation in a folder of its own, with the bytes
// its database files had when copied.
struct TSampleCopy {
    TempDir dir;
    std::map<std::string, std::string> original;

    TSampleCopy()
    {
        std::filesystem::copy(std::filesystem::path(KORA_SOURCE_DIR) / "data/install", dir.Path(),
                              std::filesystem::copy_options::recursive);
        original = FilesOf(Database());
    }
    std::filesystem::path Database() const { return dir.Path() / "database"; }
    // The database files whose bytes are no longer those of the copy.
    std::vector<std::string> ChangedFiles() const { return ::ChangedFiles(original, Database()); }
};

// Runs f on the modal dialog that the next call opens, once it is shown.
inline void WhenModal(const std::function<void(QWidget*)>& f)
{
    QTimer::singleShot(0, [f] { f(QApplication::activeModalWidget()); });
}

inline bool IsCheckedInput(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Every input of the window (not the parts inside another control) has a name; a
// button's is its caption.
inline void CheckNamed(QWidget* window)
{
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsCheckedInput(w))
            continue;
        bool inner = false;
        for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
            inner = inner || IsCheckedInput(up) || qobject_cast<QTabBar*>(up);
        if (inner)
            continue;
        const QByteArray what = QByteArray(w->metaObject()->className()) + " in " + window->metaObject()->className();
        QVERIFY2(!w->accessibleName().isEmpty(), what.constData());
        if (const auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty())
            QCOMPARE(w->accessibleName(), WithoutMnemonic(button->text()));
        ++checked;
    }
    QVERIFY(checked > 0);
}
