#include "UiTest.h"

#include "TestUtil.h"
#include "common/UserPrompt.h"
#include "tools/ToolsContext.h"
#include "ui/DlgMainMenu.h"
#include "world/World.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Two countries of Europe, the first with two clubs.
void BuildToolsWorld(TCompleteWorld& w)
{
    for (int id : {1, 2}) {
        CCountry& c = w.Country(id);
        for (auto& name : c.m_aszName)
            std::snprintf(name, sizeof name, "%s", id == 1 ? "Alfa" : "Beta");
        c.EnsureNationalTeam();
    }
    for (const char* name : {"Aquile", "Bisonti"}) {
        CClub* club = w.Country(1).AddClub();
        for (int l = 0; l < 5; ++l)
            club->SetName(l, name);
    }
    w.Country(1).BuildRenumbering();
}

TMainMenuOptions ToolsOptions(IUserPrompt& prompt, const std::string& toolsDir)
{
    TMainMenuOptions options;
    options.m_strInstallDir = "/nonexistent-kora-install";
    options.m_iPrimaryLanguage = 0;  // country 1
    options.m_bExternal = true;
    options.m_bInternalTools = true;
    options.m_pPrompt = &prompt;
    options.m_strToolsDir = toolsDir;
    options.m_loadWorld = BuildToolsWorld;
    return options;
}

}  // namespace

class TestMainMenuTools : public QObject {
    Q_OBJECT
private slots:
    void ContextOfTheCurrentSelection()
    {
        TempDir dir;
        CRecordingPrompt prompt;
        CScriptedFileChooser files;
        DlgMainMenu w(ToolsOptions(prompt, dir.File("tools")));
        w.SetToolsFileChooser(&files);
        w.SelectClubRow(2);
        const TToolsContext context = w.ToolsContext();
        QCOMPARE(context.m_pWorld, &w.World());
        QCOMPARE(context.m_pPrompt, static_cast<IUserPrompt*>(&prompt));
        QCOMPARE(context.m_pFiles, static_cast<IFileChooser*>(&files));
        QCOMPARE(context.m_strInstallDir, std::string("/nonexistent-kora-install"));
        QCOMPARE(context.m_strToolsDir, dir.File("tools"));
        QCOMPARE(context.m_iCurrentCountry, 1);
        QCOMPARE(context.m_uCurrentClub, w.CurrentClub());
        QVERIFY(context.m_uCurrentClub != 0);
        w.SelectCountry(2);
        QCOMPARE(w.ToolsContext().m_iCurrentCountry, 2);
    }

    void ToolsFolderFromTheEnvironment()
    {
        const QByteArray saved = qgetenv("KORA_TOOLS_DIR");
        qputenv("KORA_TOOLS_DIR", "/tmp/kora-tools-from-env");
        const std::string fromEnvironment = DefaultToolsDir();
        qunsetenv("KORA_TOOLS_DIR");
        const std::string fallback = DefaultToolsDir();
        if (!saved.isEmpty())
            qputenv("KORA_TOOLS_DIR", saved);
        QCOMPARE(fromEnvironment, std::string("/tmp/kora-tools-from-env"));
        QVERIFY(QString::fromStdString(fallback).endsWith(QStringLiteral("/KORA Manager 07 Tools")));

        CRecordingPrompt prompt;
        DlgMainMenu w(ToolsOptions(prompt, std::string()));
        QCOMPARE(w.ToolsDir(), DefaultToolsDir());
    }
};

KORA_UI_TEST(TestMainMenuTools);
#include "test_main_menu_tools.moc"
