#pragma once

#include "ui/main/DlgMainMenu.h"
#include "world/World.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// A country of Europe with its national team and clubs of the given names, in
// that order; returns the clubs.
inline std::vector<CClub*> AddToolsCountry(TCompleteWorld& w, int id, const char* name,
                                           std::initializer_list<const char*> clubs)
{
    CCountry& c = w.Country(id);
    for (auto& text : c.m_aszName)
        std::snprintf(text, sizeof text, "%s", name);
    c.EnsureNationalTeam();
    std::vector<CClub*> added;
    for (const char* clubName : clubs) {
        CClub* club = c.AddClub();
        for (int l = 0; l < 5; ++l)
            club->SetName(l, clubName);
        added.push_back(club);
    }
    c.BuildRenumbering();
    return added;
}

// A main window in internal-tools mode over the world loadWorld makes, without an
// installation, starting in country 1.
inline TMainMenuOptions InternalToolsOptions(IUserPrompt& prompt, std::function<void(TCompleteWorld&)> loadWorld,
                                             const std::string& toolsDir = std::string())
{
    TMainMenuOptions options;
    options.m_strInstallDir = "/nonexistent-kora-install";
    options.m_iPrimaryLanguage = 0;  // country 1
    options.m_bExternal = true;
    options.m_bInternalTools = true;
    options.m_pPrompt = &prompt;
    options.m_strToolsDir = toolsDir;
    options.m_loadWorld = std::move(loadWorld);
    return options;
}

// The menu of the menu bar with that title (null when there is none), and its
// position in the bar when asked for.
inline QMenu* TopMenu(QMenuBar* bar, const QString& title, int* position = nullptr)
{
    const QList<QAction*> top = bar->actions();
    for (int i = 0; i < top.size(); ++i) {
        if (top[i]->menu() && top[i]->text() == title) {
            if (position)
                *position = static_cast<int>(i);
            return top[i]->menu();
        }
    }
    return nullptr;
}
