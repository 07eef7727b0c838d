#pragma once

#include <cstdint>

class CKLFile;

// A young player waiting in a country's player pool (PL_POOL section). The bytes
// b64..b74 are carried; b70, b71, b72 and b74 hold look values.
class CPoolEntry {
public:
    void Clear() { *this = CPoolEntry(); }
    // Both names set.
    bool IsValid() const { return m_szFirstName[0] != '\0' && m_szLastName[0] != '\0'; }

    bool Write(CKLFile& file) const;
    // False when the section is missing; the entry then stays as it was.
    bool Read(CKLFile& file);

    // A valid entry that still has the values an older file leaves (no birth date,
    // no drawn values) and so waits to be completed.
    bool NeedsCompletion() const;
    // Completes the entry from the look values (hair colour, features and skin,
    // hairstyle, beard style) of a person generated for the country, and draws b67 and
    // b66 from the runtime-library generator.
    void Complete(const uint8_t look[4]);

    char m_szFirstName[16] = {};
    char m_szLastName[20] = {};
    char m_szKnownAs[20] = {};
    int32_t m_BirthDate = 0;
    uint32_t m_iClub = 0;
    uint8_t m_u8B64 = 0;
    uint8_t m_u8B65 = 0;
    uint8_t m_u8B66 = 4;
    uint8_t m_u8B67 = 0;
    uint8_t m_u8B68 = 0;
    uint8_t m_u8B69 = 0;
    uint8_t m_u8B70 = 0;
    uint8_t m_u8B71 = 0;
    uint8_t m_u8B72 = 0;
    uint8_t m_u8B73 = 1;
    uint8_t m_u8B74 = 2;

    bool operator==(const CPoolEntry&) const = default;
};
