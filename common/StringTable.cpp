/*
 * Holds the Italian interface texts in a constant array ordered by id and finds them by binary
 * search. LoadString returns the text for an id, or an empty text when the table has none.
 * HasString only answers whether the id is present. Every row in the table has a non-empty text,
 * so an empty result from LoadString always means an unknown id.
 */
#include "common/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// One table row, pairing a string-table number with its Windows-1252 text.
struct Entry {
    // This is the key searched by lower_bound. Rows must stay in ascending id order with no
    // repeats, or lookups can miss or return the wrong row.
    int id;
    // It points at a string literal, so the pointer handed out by LoadString stays valid for the
    // whole run and is never to be freed.
    const char* text;
};

// Italian user-interface texts, Windows-1252 encoded, sorted by id.
constexpr Entry kStrings[] = {
    {107, "Regole retrocessione inglesi"},
    {121, "2a divisione"},
    {122, "3a divisione"},
    {123, "4a divisione"},
    {124, "5a divisione"},
    {125, "Coppa di lega scozzese"},
    {206, "Salvataggio dati in corso..."},
    {207, "Sei sicuro di volere creare una nuova squadra eliminando tutti i giocatori esistenti?"},
    {210, "Suchergebnisse / Liste"},
    {212, "%s (%d successi, %d avvertimenti, %d errori, %d informazioni)"},
    {213, "File HTML (*.html)|*.html;*.htm|Tutti i file|*.*||"},
    {214, "Scegli un nome per il rapporto"},
    {215, "Rapporto errore durante l'esportazione"},
    {216, "Verr\xE0 controllata la data d'inizio dei contratti di tutti i giocatori. Vuoi aggiornare la data dei contratti qualora ne venisse trovata una migliore?"},
    {217, "Controlla inizio contratti"},
    {218, "Data aggiornata"},
    {219, "(la data non viene modificata)"},
    {220, "Nessuna data corrispondente trovata"},
    {221, "La data d'inizio del contratto con la squadra %s \xE8: %d. Il curriculum del giocatore ha il %d come anno di partenza attuale. %s."},
    {222, "Vuoi eliminare tutti i giocatori della squadra attuale?"},
    {225, "Controlla stemmi"},
    {226, "Nessuno stemma assegnato al club\r\n"},
    {227, "Percorso predefinito: %s\r\nPercorso salvato nell'editor: %s\r\nStemmi esistenti per il club:\r\n"},
    {234, "Impossibile aprire il file %s"},
    {238, "Vuoi davvero rimuovere %s dal club?"},
    {334, "Retrocessione div. 3 inglese"},
    {335, "Coppa di Germania"},
    {336, "Coppa F.A. d\x92Inghilterra"},
    {337, "Coppa di Francia"},
    {340, "%s (A)"},
    {412, "Solo andata"},
    {413, "Andata e ritorno"},
    {415, "Coppa di lega tedesca"},
    {416, "Coppa di lega inglese"},
    {418, "Coppa di lega francese"},
    {422, "Qualificazione"},
    {423, "1\xB0 turno"},
    {424, "2\xB0 turno"},
    {425, "3\xB0 turno"},
    {427, "Ottavi di finale"},
    {428, "Quarti di finale"},
    {429, "Semifinale"},
    {430, "Finale"},
    {431, "4\xB0 turno"},
    {448, "Coppa di Scozia"},
    {485, "Champions League"},
    {517, "1. Divisione"},
    {518, "Coppa nazionale"},
    {574, "Vuoi uscire dall'editor? Prima di cliccare su S\xCC, assicurati di aver salvato tutti i dati che ti interessano tramite l'opzione Salva contenuta nel menu principale."},
    {592, "Assegnazione casuale all'avvio"},
    {612, " Nessuna nazionalit\xE0"},
    {618, "Nessun paese attualmente inizializzato!"},
    {619, "Database memorizzato!"},
    {622, "Si \xE8 verificato il seguente errore!"},
    {623, "I seguenti paesi sono stati inizializzati correttamente."},
    {624, "Ignora"},
    {625, "OK"},
    {648, "Coppa Italia"},
    {787, "Competizione"},
    {789, " Non disponibile"},
    {795, "Bitmap (*.bmp)|*.bmp|Tutti i file (*.*)|*.*||"},
    {797, "File club (*.clb)|*.clb|Tutti i file (*.*)|*.*||"},
    {798, "Si \xE8 verificato almeno un errore durante il salvataggio. Verifica di disporre dell'accesso in scrittura alla cartella."},
    {799, "ita"},
    {800, "Sistema svizzero"},
    {820, "Coppa di Spagna"},
    {823, "Annulla"},
    {824, "Trascorso: %i:%.2i / Stimato: %i:%.2i"},
    {829, "Esporta database"},
    {830, "Il database attuale verr\xE0 esportato in %s. Potrebbero essere necessari alcuni minuti."},
    {831, "Inizializzazione modulo di esportazione..."},
    {833, "Scrivi il database attuale per la partita"},
    {834, "I dati del database attuale saranno esportati al gioco. Potrebbero essere necessari alcuni minuti."},
    {835, "Fase %i: esportazione di %s in corso..."},
    {843, "Impossibile sovrascrivere la nazionale"},
    {844, "Impossibile caricare renderer.dll. Impossibile visualizzare la grafica 3D."},
    {845, "Girone di Conference"},
    {848, "Nome"},
    {851, "Club"},
    {860, "Vuoi eliminare tutti i giocatori e gli allenatori dal club?"},
    {865, "Tabulazione (*.txt)|*.txt|Formattazione con spazi (*.txt)|*.txt|Stile XML (*.xml)|*.xml||"},
    {866, "Raddoppia i giocatori nel database"},
    {867, "Nessun nome specificato"},
    {869, "Impossibile aprire %s per la lettura"},
    {871, "%s non \xE8 un file BIG valido"},
    {874, "File %s non rilevato nel file BIG"},
    {877, "File BIG non aperto"},
    {888, "La cartella attuale o la cartella Documenti contiene caratteri unicode non supportati dall'editor."},
    {898, "KORA Manager 07"},
    {899, "Editor"},
    {905, "Nuova voce"},
    {906, "Gruppo A"},
    {907, "Gruppo B"},
    {914, "5\xB0 turno"},
    {926, "Coppa di lega 2a/3a divisione"},
    {927, "Coppa Conference"},
    {966, "File: %s\r\nErrore: uno o pi\xF9 nomi dei club contenuti nel file %s sono corrotti. La cosa potrebbe incidere negativamente sugli attributi di altre squadre. Sostituisci il file con la versione funzionante pi\xF9 aggiornata o con il file originale. Vuoi ricevere ulteriori messaggi d'errore di questo tipo durante questa sessione dell'editor?"},
    {967, "Lista paesi"},
    {973, "Coppa Europea"},
};

}  // namespace

const char* LoadString(int id)
{
    // lower_bound yields the first row whose id is not below the key. The lambda takes the row on
    // the left and the searched number on the right, the argument order that this algorithm uses.
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const Entry& e, int key) { return e.id < key; });
    // Landing on a larger id means the number is absent: 211 lands on 212 and gives an empty text,
    // while 799 lands on its own row and gives "ita".
    if (it == std::end(kStrings) || it->id != id)
        return "";
    return it->text;
}

// This runs the same search as LoadString, so both always agree on which ids exist.
bool HasString(int id)
{
    const auto* it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                      [](const Entry& e, int key) { return e.id < key; });
    // The end of the table covers numbers above the last id, 973. A mismatched row covers gaps
    // such as 211 or numbers below 107.
    return it != std::end(kStrings) && it->id == id;
}
