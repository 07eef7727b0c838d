#pragma once

#include <cstdint>
#include <functional>
#include <span>

struct TToolsContext;

// Command ids of the "AdminTools" menu of the internal-tools mode.
enum AdminToolId : int {
    ADMIN_RENAME_STAFF = 55556,
    ADMIN_RENAME_STADIUMS = 55557,
    ADMIN_DELETE_UNUSED_STADIUMS = 55558,
    ADMIN_DELETE_MATCH_STATS = 55559,
    ADMIN_DELETE_DIVISION_STATS = 55560,
    ADMIN_MAP_CLUB_IDS = 55561,
    ADMIN_MAP_PLAYER_IDS = 55562,
    ADMIN_MAP_PS2_FACE_IDS = 55563,
    ADMIN_CREATE_PS2_DATABASE = 55564,
    ADMIN_MAP_FACE_IDS = 55565,
    ADMIN_UPDATE_SPANISH_NICKNAMES = 55566,
    ADMIN_TACTICAL_EDUCATION = 55567,
    ADMIN_CHECK_BIRTHDAYS = 55568,
    ADMIN_MERGE_CLUB_NAMES = 55569,
    ADMIN_CLUB_SHOES = 55570,
    ADMIN_COUNTRY_SHOES = 55571,
    ADMIN_WORLD_SHOES = 55572,
    ADMIN_DELETE_STAFF = 55573,
    ADMIN_DUMP_SHORT_NAMES = 55574,
};

constexpr const char* ADMIN_TOOLS_MENU_TITLE = "AdminTools";

// One line of the menu. Id 0 stands for a separator followed by the text as a greyed
// heading.
struct TAdminMenuEntry {
    int m_iId;
    const char* m_szText;
};

// The whole menu in its order.
std::span<const TAdminMenuEntry> AdminToolsMenu();
bool IsAdminToolCommand(int commandId);

// The master-file build flags of "Create PS2 database (2003)": "ps2" and "logPS2".
constexpr uint32_t ADMIN_PS2_BUILD_FLAGS = 0x41;

// The dispatcher of the menu's commands. Each tool asks its question first (No changes
// nothing) and ends with a message; the mapping tools ask for a report file as well.
// "Delete unused stadiums", "Update Spanish nicknames" (it would need a second open
// world), "Merge French/Spanish club names" and "Dump all short team names into a
// file" are listed but do nothing.
class CAdminTools {
public:
    explicit CAdminTools(bool internalTools) : m_bInternalTools(internalTools) {}

    // Runs the write for the game with the given build flags; the main window hands in
    // its long-running operation. Unset: "Create PS2 database (2003)" does nothing.
    void SetWriteForGame(std::function<void(uint32_t flags)> write) { m_writeForGame = std::move(write); }

    // True when the id is one of the menu's commands, whether or not a tool ran: outside
    // the internal-tools mode, without a world or prompt, and for a club or country tool
    // without a current club or country nothing happens.
    bool Command(int commandId, TToolsContext& context);

private:
    bool m_bInternalTools;
    std::function<void(uint32_t)> m_writeForGame;
};
