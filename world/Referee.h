#pragma once

#include <cstdint>

class CKLFile;

// The seven peculiarities the editor offers, 0..6 ("Nessuno" last).
constexpr int REFEREE_PECULIARITY_COUNT = 7;
const char* RefereePeculiarityText(int peculiarity);

// A referee of a country (REFEREE section).
class CReferee {
public:
    void Clear() { *this = CReferee(); }
    bool Write(CKLFile& file) const;
    // False when the section is missing; the record then stays as it was.
    bool Read(CKLFile& file);
    // A peculiarity the editor cannot show becomes "Nessuno".
    void Repair();

    char m_szFirstName[16] = {};
    char m_szLastName[20] = {};
    uint8_t m_u8Peculiarity = 0;
    // Not written to the country file.
    uint8_t m_u8Misc = 0;

    bool operator==(const CReferee&) const = default;
};
