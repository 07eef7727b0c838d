// kora-editor: the desktop editor. The windows live in kora-ui; this only starts them.
#include "ui/EditorApplication.h"
#include "ui/EditorStartupShell.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The words as given, before Qt takes out the options it knows.
    const std::vector<std::string> arguments(argv, argv + argc);
    CEditorApplication app(argc, argv);
    return RunInteractiveEditor(arguments);
}
