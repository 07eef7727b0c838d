#pragma once

// Language index of the database texts: every five-language text is stored in
// this order.
enum DatabaseLanguage : int {
    LANG_GERMAN = 0,
    LANG_ENGLISH = 1,
    LANG_FRENCH = 2,
    LANG_SPANISH = 3,
    LANG_ITALIAN = 4,
    LANG_COUNT = 5,
};

// The process-wide current database language, which picks the text that is shown.
// Italian until start-up or a language word says otherwise; out-of-range values
// are refused (the old value stays).
// This is its one owner: the world keeps no copy, and every layer reads it here.
int GetDatabaseLanguage();
void SetDatabaseLanguage(int language);
