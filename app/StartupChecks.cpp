/*
 * Handles start-up checks before the editor window: detecting the running game through a shared
 * named lock, choosing the language of the message shown then, and refusing paths that do not fit
 * the 8-bit encoding. CheckGameRunning reads the installation's text language and falls back to
 * the user's language id.
 */
#include "app/StartupChecks.h"

#include "app/Paths.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"

int GameMessageLanguage(std::string_view textLanguage, int userLanguageId)
{
    static const struct {
        const char* code;
        int language;
    } kCodes[] = {
        {"ENG", PRIMARY_LANG_ENGLISH}, {"FRE", PRIMARY_LANG_FRENCH}, {"GER", PRIMARY_LANG_GERMAN},
        {"ITA", PRIMARY_LANG_ITALIAN}, {"SPA", PRIMARY_LANG_SPANISH},
    };
    for (const auto& c : kCodes) {
        // The comparison ignores case, so "ger" and "GER" both match.
        if (EqualsNoCase(textLanguage, c.code))
            return c.language;
    }
    // The primary language is taken from the low 10 bits of the id; for example, 0x40C & 0x3FF =
    // 12, which is PRIMARY_LANG_FRENCH.
    return userLanguageId & 0x3FF;
}

TGameRunningMessage GameRunningMessage(int primaryLanguage)
{
    switch (primaryLanguage) {
    case PRIMARY_LANG_GERMAN:
        return {"Fehler!", "Der Editor und das Spiel k\xF6nnen nicht gleichzeitig gestartet werden."};
    case PRIMARY_LANG_FRENCH:
        // The literal is split because the 'd' after \xE9 is a hex digit and would otherwise be
        // absorbed into the escape; the same applies to 'E' after \xA1 below.
        return {"Erreur!", "Vous ne pouvez pas lancer le jeu et l'\xE9" "diteur en m\xEAme temps."};
    case PRIMARY_LANG_ITALIAN:
        return {"Errore!", "Non \xE8 possibile avviare il gioco e l'editor contemporaneamente."};
    case PRIMARY_LANG_SPANISH:
        return {"\xA1" "Error!", "No se puede iniciar a la vez el juego y el editor."};
    default:
        return {"Error!", "Starting the game and the editor at the same time is not possible."};
    }
}

std::optional<TGameRunningMessage> CheckGameRunning(CNamedLock& editorRunning,
                                                    const std::string& installDir,
                                                    int userLanguageId, const std::string& lockDir)
{
    // Only a lock held elsewhere means the game runs; taking the lock, or failing to create it,
    // lets the editor start.
    if (editorRunning.TryAcquire(kEditorRunningLockName, lockDir) != CNamedLock::Result::HeldElsewhere)
        return std::nullopt;
    return GameRunningMessage(GameMessageLanguage(ReadTextLanguage(installDir), userLanguageId));
}

bool IsPathRepresentable(std::string_view utf8Path)
{
    std::string bytes;
    // Only the success of the conversion matters; the converted bytes are discarded.
    return Utf8ToWin1252(utf8Path, bytes);
}

bool CheckStartupPaths(const std::string& workingDir, const std::string& documentsDir,
                       IUserPrompt& prompt)
{
    if (IsPathRepresentable(workingDir) && IsPathRepresentable(documentsDir))
        return true;
    // Both paths are checked before the user is told, so a single message covers either failure.
    prompt.Tell(IDS_UNSUPPORTED_PATH_CHARS, LoadString(IDS_UNSUPPORTED_PATH_CHARS), PromptIcon::Error);
    return false;
}
