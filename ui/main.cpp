// kora-editor: the desktop editor. The windows live in kora-ui; this only starts them.
#include "common/StringTable.h"
#include "ui/DialogB.h"
#include "ui/UiText.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(UiString(IDS_APP_NAME));

    // Until the main window arrives, an empty one stands in for it.
    CDialogB window;
    window.setWindowTitle(UiString(IDS_APP_NAME) + QStringLiteral(" - ") + EditorCaption());
    window.resize(800, 600);
    window.exec();
    return 0;
}
