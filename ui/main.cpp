// kora-editor: the desktop editor. The windows live in kora-ui; this only starts them.
#include "ui/shell/EditorApplication.h"
#include "ui/shell/EditorStartupShell.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The words as given, before Qt takes out the options it knows.
    const std::vector<std::string> arguments(argv, argv + argc);
    // "-master" builds the master file without any window, so it must not need a
    // display: it runs before the application object exists.
    if (IsConsoleBuild(arguments))
        return RunConsoleEditor(arguments);
    CEditorApplication app(argc, argv);
    return RunInteractiveEditor(arguments);
}
