#pragma once

#include <string>

class CCountry;
class CTextList;
class IFileChooser;
class IUserPrompt;
class TCompleteWorld;

// What the league editors of a country work on. The competition tree is the
// world's own (the country dialog's step takes it, its Cancel puts it back); the
// country's league fields and clubs are those of the dialog's copy.
struct TLeagueEditContext {
    TCompleteWorld* m_pWorld = nullptr;
    CCountry* m_pCountry = nullptr;
    // Names of the league-system scripts (LeagueSystem.txt); none: only the
    // country's own script is offered.
    const CTextList* m_pLeagueSystems = nullptr;
    std::string m_strScriptDir;
    // The installation (the report window's template).
    std::string m_strDataDir;
    IUserPrompt* m_pPrompt = nullptr;
    // The country file "Aggiorna club" reads; Qt's file dialog when null.
    IFileChooser* m_pFiles = nullptr;
};
