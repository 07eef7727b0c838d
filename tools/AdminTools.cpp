/*
 * Holds the admin tools menu and the dispatcher for its commands. kMenu gives the entries in menu
 * order, and entries with id 0 are only section labels. Command claims every id in that table.
 * When internal tools are on and the context has a world and a prompt, it routes the id to the
 * club or country tool for the current selection, a mapping tool, the PS2 build callback or a
 * world-wide tool. The plain tools go through CToolRun: a destructive confirmation, the change
 * from AdminToolEffects, then an information message that usually gives a count.
 */
#include "tools/AdminTools.h"

#include "common/Language.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "persistence/TextLists.h"
#include "tools/AdminToolEffects.h"
#include "tools/FaceMapping.h"
#include "tools/HotfixSupport.h"
#include "tools/KoraClubMapping.h"
#include "tools/KoraPlayerMapping.h"
#include "tools/MappingTools.h"
#include "tools/ToolsContext.h"
#include "tools/ToolsFiles.h"
#include "world/GeneratorNames.h"
#include "world/World.h"

#include <algorithm>
#include <iterator>

namespace {

// "Yellow shoes to black" appears three times, with separate ids for the club, the country and the
// world.
constexpr TAdminMenuEntry kMenu[] = {
    {0, "-- Club --"},
    {ADMIN_CLUB_SHOES, "Yellow shoes to black"},
    {0, "-- Country --"},
    {ADMIN_RENAME_STAFF, "Rename staff"},
    {ADMIN_RENAME_STADIUMS, "Rename stadiums"},
    {ADMIN_DELETE_UNUSED_STADIUMS, "Delete unused stadiums"},
    {ADMIN_DELETE_MATCH_STATS, "Delete historical match stats"},
    {ADMIN_DELETE_DIVISION_STATS, "Delete historical division stats"},
    {ADMIN_COUNTRY_SHOES, "Yellow shoes to black"},
    {0, "-- Database --"},
    {ADMIN_MAP_CLUB_IDS, "Map KORA Football 2006 club ids"},
    {ADMIN_MAP_PLAYER_IDS, "Map KORA Football 2006 player ids"},
    {ADMIN_MAP_FACE_IDS, "Map KORA Football 2006 face ids"},
    {ADMIN_UPDATE_SPANISH_NICKNAMES, "Update Spanish nicknames"},
    {ADMIN_TACTICAL_EDUCATION, "Change tactical education from 0 to 3"},
    {ADMIN_CHECK_BIRTHDAYS, "Check/correct birthdays (1900 and 1920)"},
    {ADMIN_MERGE_CLUB_NAMES, "Merge French/Spanish club names"},
    {ADMIN_DELETE_STAFF, "Delete all staff (except manager/president)"},
    {ADMIN_WORLD_SHOES, "Yellow shoes to black"},
    {0, "Misc stuff"},
    {ADMIN_MAP_PS2_FACE_IDS, "Map PS2 KORA Football 2003 face ids"},
    {ADMIN_CREATE_PS2_DATABASE, "Create PS2 database (2003)"},
    {ADMIN_DUMP_SHORT_NAMES, "Dump all short team names into a file"},
};

// The course of every plain tool: the question, on Yes the change, then its message.
class CToolRun {
public:
    // Holds only references, so the context must outlive the run; Command makes sure m_pPrompt is
    // set before building one.
    explicit CToolRun(TToolsContext& context) : m_context(context), m_prompt(*context.m_pPrompt) {}

    // Each tool overwrites or deletes data all over its country or the world.
    bool Confirmed(const std::string& question) { return m_prompt.ConfirmDestructive(0, question); }
    // Shown after the change has been made, with the information icon.
    void Finish(const std::string& message) { m_prompt.Tell(0, message, PromptIcon::Information); }

    TCompleteWorld& World() { return *m_context.m_pWorld; }

private:
    TToolsContext& m_context;
    IUserPrompt& m_prompt;
};

CClub* CurrentClub(TToolsContext& context)
{
    // 0 means no club is selected, and the club tool then does nothing.
    if (context.m_uCurrentClub == 0)
        return nullptr;
    // Bits outside CLUB_ID_MASK are ignored. A club that FindClub cannot find yields null, and
    // then nothing happens.
    const uint32_t id = context.m_uCurrentClub & CLUB_ID_MASK;
    return context.m_pWorld->Country(ClubCountryOf(id)).FindClub(id);
}

CCountry* CurrentCountry(TToolsContext& context)
{
    // Only indexes 1 to COUNTRY_COUNT - 1 are accepted; 0 or anything beyond gives null, and the
    // country tool is skipped without a message.
    if (context.m_iCurrentCountry < 1 || context.m_iCurrentCountry >= COUNTRY_COUNT)
        return nullptr;
    return &context.m_pWorld->Country(context.m_iCurrentCountry);
}

// Reads a mapping table from the tools folder; one that is there but cannot be read
// is announced, and the tool goes on with an empty table.
template <typename Table>
bool LoadTable(TToolsContext& context, Table& table)
{
    const std::string path = ToolsInputPath(context, Table::SOURCE_FILE_NAME);
    // The table stays as Load left it; the caller decides whether to go on.
    if (table.Load(path))
        return true;
    TellCannotOpen(*context.m_pPrompt, path);
    return false;
}

// ---- tools on the current club and country --------------------------------------------------

void ClubShoes(CToolRun& run, CClub& club)
{
    // On No nothing is changed and no message follows.
    if (!run.Confirmed(StrFormat("This option changes all yellow shoes of %s to black. Do you really want to do this?",
                                 ClubName(club).c_str())))
        return;
    run.Finish(StrFormat("Changed %i shoes to black", ShoesToBlack(run.World(), club)));
}

void CountryShoes(CToolRun& run, CCountry& country)
{
    if (!run.Confirmed(StrFormat("This option changes all yellow shoes of %s to black. Do you really want to do this?",
                                 CountryName(country).c_str())))
        return;
    int changed = 0;
    // Every club in the country's list is counted, national teams included.
    for (const auto& [id, club] : country.Clubs())
        changed += ShoesToBlack(run.World(), *club);
    run.Finish(StrFormat("Changed %i shoes to black", changed));
}

void CountryTool(CToolRun& run, CCountry& country, int commandId)
{
    // The string is kept in a local so that name stays valid for every StrFormat call below.
    const std::string countryName = CountryName(country);
    const char* name = countryName.c_str();
    switch (commandId) {
    case ADMIN_RENAME_STAFF:
        if (!run.Confirmed(StrFormat("Do you really want to rename all staff in %s?", name)))
            return;
        // The number of renamed persons is not used; the message is fixed.
        RenameStaff(run.World(), country.m_iIndex, ProgramNameLists());
        run.Finish("Renamed all staff in the country");
        return;
    case ADMIN_RENAME_STADIUMS:
        if (!run.Confirmed(StrFormat("Do you really want to rename all stadiums in %s?", name)))
            return;
        RenameStadiums(country);
        run.Finish("Finished renaming stadiums");
        return;
    case ADMIN_DELETE_MATCH_STATS:
        if (!run.Confirmed(StrFormat("This option clears all historical match records from the country %s. "
                                     "Do you really want to clear the match records?",
                                     name)))
            return;
        ClearMatchRecords(country);
        run.Finish("Cleared all club match history in the the country");
        return;
    case ADMIN_DELETE_DIVISION_STATS:
        if (!run.Confirmed(StrFormat("This option clears all historical 1st league records from the country %s. "
                                     "Do you really want to clear the 1st league records?",
                                     name)))
            return;
        ClearFirstLeagueRecords(country);
        run.Finish("Cleared all club 1st league history in the the country");
        return;
    case ADMIN_COUNTRY_SHOES:
        CountryShoes(run, country);
        return;
    default:
        return;
    }
}

// ---- world-wide tools -----------------------------------------------------------------------

void WorldTool(CToolRun& run, int commandId)
{
    switch (commandId) {
    case ADMIN_TACTICAL_EDUCATION:
        // The change is made inside the Finish call's argument, so it runs only after Yes; on No
        // nothing is changed and nothing is shown.
        if (run.Confirmed("This option sets all players with tactical education = 0 to tactical education = 3. "
                          "Do you really want to do this?"))
            run.Finish(StrFormat("Changed the tactical skill of %i players", RaiseTacticalEducation(run.World())));
        return;
    case ADMIN_CHECK_BIRTHDAYS:
        if (run.Confirmed("This option sets 1900-01-01 and 1920-01-01 birthdays to 1980-01-01. "
                          "Do you really want to change them?"))
            run.Finish(StrFormat("Changed the birthday of %i players", FixPlaceholderBirthdays(run.World())));
        return;
    case ADMIN_DELETE_STAFF:
        if (run.Confirmed("This option deletes all staffs except manager, trainer and presidents. "
                          "Do you really want to delete them?"))
            run.Finish(StrFormat("Deleted %i staffs", DeleteMinorStaff(run.World())));
        return;
    case ADMIN_WORLD_SHOES:
        if (run.Confirmed("This option changes all yellow shoes of the database to black. "
                          "Do you really want to do this?")) {
            int changed = 0;
            // Unlike the other world-wide tools, this one includes the national teams.
            ForEachWorldClub(run.World(), true, [&](CClub& club) { changed += ShoesToBlack(run.World(), club); });
            run.Finish(StrFormat("Changed %i shoes to black", changed));
        }
        return;
    default:
        return;
    }
}

// ---- mapping tools --------------------------------------------------------------------------

void MapClubs(TToolsContext& context)
{
    // The table and the lambda live on this frame; the lambda's flag becomes Map's overwrite
    // argument.
    CKoraClubMapping table;
    RunMappingTool(context,
                   "This option will map all clubs to the kora-ids. "
                   "Do you want to overwrite unrecognized club-ids with 0?",
                   [&](bool overwrite) {
                       // When the club table fails to load, the report is built from an empty
                       // result and the title reports a failure, with no mapping done.
                       if (!LoadTable(context, table))
                           return TMappingOutcome{table.ReportText({}), "Failure while mapping"};
                       // Club mapping also takes the database language; player mapping below does
                       // not.
                       const auto result = table.Map(*context.m_pWorld, GetDatabaseLanguage(), overwrite);
                       return TMappingOutcome{table.ReportText(result), "Successful"};
                   });
}

void MapPlayers(TToolsContext& context)
{
    CKoraPlayerMapping table;
    RunMappingTool(context,
                   "This option will remap all players in the world. "
                   "Do you want to overwrite unrecognized players with 0?",
                   [&](bool overwrite) {
                       // The load result is not checked here: a failure has already been announced
                       // and the players are mapped with the table as it stands.
                       LoadTable(context, table);
                       const auto result = table.Map(*context.m_pWorld, overwrite);
                       return TMappingOutcome{table.ReportText(result), "Mapped all players in the database"};
                   });
}

void MapFaceIds(TToolsContext& context)
{
    CTextList faces(TextListLayoutOf(TEXTLIST_FACE));
    RunMappingTool(context,
                   "This option will map all faces of the players to the Kora Faces. "
                   "Do you want to overwrite unrecognized face-ids with 0?",
                   [&](bool overwrite) {
                       // A missing or broken table leaves the list empty: nothing is mapped.
                       faces.Load(LanguageListPath(context, TextListFileName(TEXTLIST_FACE)));
                       const TFaceMappingResult result = MapFaces(*context.m_pWorld, faces, overwrite);
                       return TMappingOutcome{FaceMappingReport(faces, result), "Finished mapping the player faces"};
                   });
}

void MapPs2Faces(TToolsContext& context)
{
    // There is no face table of the older platform: the tool asks, and reports that it
    // is done, without a change and without a report.
    RunMappingTool(
        context,
        "This option will remap all player faces in the world to the PS2 face ids."
        "Do you want to overwrite unrecognized players with 0?",
        [](bool) { return TMappingOutcome{std::string(), "Finished mapping the ps2 faces"}; }, false);
}

}  // namespace

// The span views the static table and stays valid for the whole program.
std::span<const TAdminMenuEntry> AdminToolsMenu() { return kMenu; }

bool IsAdminToolCommand(int commandId)
{
    // 0 is excluded first because every label entry carries it.
    return commandId != 0 && std::any_of(std::begin(kMenu), std::end(kMenu),
                                          [commandId](const TAdminMenuEntry& e) { return e.m_iId == commandId; });
}

bool CAdminTools::Command(int commandId, TToolsContext& context)
{
    // false means the id is not an admin tool command at all.
    if (!IsAdminToolCommand(commandId))
        return false;
    // An admin id with internal tools off, or without a world or prompt, still returns true: it
    // counts as handled though nothing runs.
    if (!m_bInternalTools || !context.m_pWorld || !context.m_pPrompt)
        return true;
    CToolRun run(context);
    switch (commandId) {
    case ADMIN_CLUB_SHOES:
        // Without a current club the command is still handled, just without a question.
        if (CClub* club = CurrentClub(context))
            ClubShoes(run, *club);
        return true;
    case ADMIN_RENAME_STAFF:
    case ADMIN_RENAME_STADIUMS:
    case ADMIN_DELETE_MATCH_STATS:
    case ADMIN_DELETE_DIVISION_STATS:
    case ADMIN_COUNTRY_SHOES:
        if (CCountry* country = CurrentCountry(context))
            CountryTool(run, *country, commandId);
        return true;
    case ADMIN_MAP_CLUB_IDS:
        MapClubs(context);
        return true;
    case ADMIN_MAP_PLAYER_IDS:
        MapPlayers(context);
        return true;
    case ADMIN_MAP_FACE_IDS:
        MapFaceIds(context);
        return true;
    case ADMIN_MAP_PS2_FACE_IDS:
        MapPs2Faces(context);
        return true;
    case ADMIN_CREATE_PS2_DATABASE:
        // The build is left entirely to the optional callback; without one the command does
        // nothing.
        if (m_writeForGame)
            m_writeForGame(ADMIN_PS2_BUILD_FLAGS);
        return true;
    default:
        // The world-wide tools; the four entries without an action end here as well.
        WorldTool(run, commandId);
        return true;
    }
}
