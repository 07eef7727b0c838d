/*
 * Builds a modal window titled with the application name and the editor caption, showing the logo
 * above the database folder path as selectable text. The window is sized 800 by 600 and runs
 * modally.
 */
#include "ui/MainWindowPlaceholder.h"

#include "app/Startup.h"
#include "common/StringTable.h"
#include "ui/Art.h"
#include "ui/DialogB.h"
#include "ui/SplashWindow.h"
#include "ui/UiText.h"

#include <QLabel>
#include <QVBoxLayout>

void RunMainWindowPlaceholder(const TStartup& startup, int /*userLanguageId*/)
{
    CDialogB window;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.setWindowTitle(UiString(IDS_APP_NAME) + QStringLiteral(" - ") + EditorCaption());
    auto* logo = new QLabel(&window);
    logo->setPixmap(ArtPixmap(ArtPicture::Logo));
    auto* folder = new QLabel(QString::fromStdString(startup.m_paths.m_strDatabaseDir), &window);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(logo);
    layout->addWidget(folder);
    layout->addStretch();
    window.resize(800, 600);
    // The splash is hidden only once the window is fully built, just before exec blocks.
    HideSplashWindow();
    window.exec();
}
