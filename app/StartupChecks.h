#pragma once

#include <optional>
#include <string>
#include <string_view>

class CNamedLock;
class IUserPrompt;

// Windows primary language numbers, which the game's message table is keyed by.
enum PrimaryLanguage : int {
    PRIMARY_LANG_GERMAN = 7,
    PRIMARY_LANG_ENGLISH = 9,
    PRIMARY_LANG_SPANISH = 10,
    PRIMARY_LANG_FRENCH = 12,
    PRIMARY_LANG_ITALIAN = 16,
};

// The language of the "game is running" message: the game's text language from
// "locale.ini" ("ENG", "FRE", "GER", "ITA", "SPA", any case), else the primary
// language of the user's language id (its low 10 bits).
int GameMessageLanguage(std::string_view textLanguage, int userLanguageId);

// Caption and text of the message in that language (Windows-1252), English for
// any language without its own.
struct TGameRunningMessage {
    const char* m_szCaption;
    const char* m_szText;
};
TGameRunningMessage GameRunningMessage(int primaryLanguage);

// Takes the lock shared with the game. When someone else holds it the game is
// taken as running and the message to show comes back; the message language is
// chosen from the installation's "locale.ini". A lock that cannot be made at all
// does not keep the editor from running.
std::optional<TGameRunningMessage> CheckGameRunning(CNamedLock& editorRunning,
                                                    const std::string& installDir,
                                                    int userLanguageId,
                                                    const std::string& lockDir = {});

// Whether a path can be held in the program's 8-bit (Windows-1252) texts: paths
// are shown in messages and written into files in that encoding.
bool IsPathRepresentable(std::string_view utf8Path);

// Tells string 888 and answers false when the working directory or the user's
// documents folder cannot be represented.
bool CheckStartupPaths(const std::string& workingDir, const std::string& documentsDir,
                       IUserPrompt& prompt);
