#pragma once

#include "common/StringTable.h"

// Numbers of the string-table texts only the windows show; the core's own
// names are in common/StringTable.h.
enum UiStringId : int {
    // The continents, in the order of their numbers in the table (not of the
    // continent values: Asia comes before Africa here).
    IDS_CONTINENT_EUROPE = 509,         // "Europa"
    IDS_CONTINENT_SOUTH_AMERICA = 510,  // "Sud America"
    IDS_CONTINENT_NORTH_AMERICA = 511,  // "Nord America"
    IDS_CONTINENT_ASIA = 512,           // "Asia"
    IDS_CONTINENT_AFRICA = 513,         // "Africa"
    IDS_CONTINENT_OCEANIA = 514,        // "Oceania"
    IDS_ASK_QUIT_EDITOR = 574,          // "Vuoi uscire dall'editor? ..."
    IDS_NATIONAL_TEAM_NOT_OVERWRITTEN = 843,  // "Impossibile sovrascrivere la nazionale"
    IDS_NO_3D_GRAPHICS = 844,           // "Impossibile caricare renderer.dll. ..."
    IDS_ASK_EMPTY_SQUAD = 860,          // "Vuoi eliminare tutti i giocatori e gli allenatori dal club?"
};
