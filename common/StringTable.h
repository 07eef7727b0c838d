#pragma once

// The user-interface string table: Italian texts keyed by their numbers,
// encoded in Windows-1252 like every text of the database.
// Unknown numbers give an empty text.
const char* LoadString(int id);
bool HasString(int id);

// Numbers of the texts the core reports through IUserPrompt.
enum StringId : int {
    IDS_REL_ENGLAND1 = 107,            // "Regole retrocessione inglesi"
    IDS_LEAGUECUP_SCOTLAND = 125,      // "Coppa di lega scozzese"
    IDS_REPORT_CATEGORY_LABEL = 212,   // "%s (%d successi, %d avvertimenti, %d errori, %d informazioni)"
    IDS_REPORT_HTML_FILTER = 213,      // "File HTML (*.html)|*.html;*.htm|Tutti i file|*.*||"
    IDS_REPORT_EXPORT_TITLE = 214,     // "Scegli un nome per il rapporto"
    IDS_REPORT_EXPORT_ERROR = 215,     // "Rapporto errore durante l'esportazione"
    IDS_CANNOT_OPEN_FILE = 234,        // "Impossibile aprire il file %s"
    IDS_REL_ENGLAND2 = 334,            // "Retrocessione div. 3 inglese"
    IDS_FACUP_GERMANY = 335,           // "Coppa di Germania"
    IDS_FACUP_ENGLAND = 336,           // "Coppa F.A. d'Inghilterra"
    IDS_FACUP_FRANCE = 337,            // "Coppa di Francia"
    IDS_SUPERCUP1 = 412,               // "Solo andata"
    IDS_SUPERCUP2 = 413,               // "Andata e ritorno"
    IDS_LEAGUECUP_GERMANY = 415,       // "Coppa di lega tedesca"
    IDS_LEAGUECUP_ENGLAND = 416,       // "Coppa di lega inglese"
    IDS_LEAGUE_FRANCE = 418,           // "Coppa di lega francese"
    IDS_ROUND_QUALIFICATION = 422,     // "Qualificazione"
    IDS_ROUND_1 = 423,                 // "1° turno"
    IDS_ROUND_2 = 424,                 // "2° turno"
    IDS_ROUND_3 = 425,                 // "3° turno"
    IDS_ROUND_LAST_16 = 427,           // "Ottavi di finale"
    IDS_ROUND_QUARTERFINAL = 428,      // "Quarti di finale"
    IDS_ROUND_SEMIFINAL = 429,         // "Semifinale"
    IDS_ROUND_FINAL = 430,             // "Finale"
    IDS_ROUND_4 = 431,                 // "4° turno"
    IDS_FACUP_SCOTLAND = 448,          // "Coppa di Scozia"
    IDS_FIRST_DIVISION = 517,          // "1. Divisione"
    IDS_NATIONAL_CUP = 518,            // "Coppa nazionale"
    IDS_FACUP_ITALY = 648,             // "Coppa Italia"
    IDS_NEW_COMPETITION = 787,         // "Competizione"
    IDS_SAVE_ERROR = 798,              // "Si è verificato almeno un errore durante il salvataggio. ..."
    IDS_LANGUAGE_FOLDER = 799,         // "ita"
    IDS_REL_SWITZERLAND = 800,         // "Sistema svizzero"
    IDS_FACUP_SPAIN = 820,             // "Coppa di Spagna"
    IDS_REL_ENGLAND3 = 845,            // "Girone di Conference"
    IDS_BIG_NO_NAME = 867,             // "Nessun nome specificato"
    IDS_BIG_CANNOT_OPEN = 869,         // "Impossibile aprire %s per la lettura"
    IDS_BIG_INVALID = 871,             // "%s non è un file BIG valido"
    IDS_BIG_ENTRY_NOT_FOUND = 874,     // "File %s non rilevato nel file BIG"
    IDS_BIG_NOT_OPEN = 877,            // "File BIG non aperto"
    IDS_UNSUPPORTED_PATH_CHARS = 888,  // "La cartella attuale o la cartella Documenti contiene ..."
    IDS_APP_NAME = 898,                // "KORA Manager 07"
    IDS_APP_TITLE = 899,               // "Editor"
    IDS_GROUP_A = 906,                 // "Gruppo A"
    IDS_GROUP_B = 907,                 // "Gruppo B"
    IDS_ROUND_5 = 914,                 // "5° turno"
    IDS_LEAGUECUP_DIV2_3 = 926,        // "Coppa di lega 2a/3a divisione"
    IDS_LEAGUECUP_CONFERENCE = 927,    // "Coppa Conference"
};
