#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads a finished master file back and checks that it holds together: header,
// checksum, every section of the body, and the length every country and club block
// carries. It reads only what it needs to walk the file; it does not rebuild a world.

struct TMasterCountrySummary {
    int m_iIndex = 0;
    bool m_bComplete = false;  // the header block names its leagues
    int m_iLeagues = 0;
    std::string m_strName;     // English name from the header block
    uint32_t m_u32BlockLength = 0;  // 0 in the single-language form, which has none
    uint32_t m_u32Clubs = 0;        // club blocks besides the national team
    bool m_bNationalTeam = false;
    uint32_t m_u32Players = 0;
    uint32_t m_u32Staff = 0;
    uint32_t m_u32Referees = 0;
    uint32_t m_u32FreeStaff = 0;
    uint32_t m_u32PoolEntries = 0;
};

struct TMasterNameListSummary {
    int m_iGroup = 0;
    int m_iKind = 0;
    uint32_t m_u32Entries = 0;  // with the placeholder entry 0
    uint32_t m_u32Value = 0;
};

struct TMasterFileSummary {
    uint32_t m_u32Version = 0;
    uint32_t m_u32BodySize = 0;
    uint32_t m_u32Checksum = 0;
    bool m_bSingleLanguage = false;
    uint32_t m_u32CupSlots = 0;
    uint32_t m_u32CupAllocations = 0;
    std::vector<TMasterCountrySummary> m_aCountries;  // countries 1 to 206, in order
    std::vector<TMasterNameListSummary> m_aNameLists; // groups 0..127 by kinds 0..4
    uint64_t Persons() const;
};

struct TMasterReadResult {
    bool m_bOk = false;
    // What did not add up, with the place in the file; empty when m_bOk.
    std::string m_strError;
    TMasterFileSummary m_summary;
};

// Checks the bytes of a whole master file. Never reads outside them, whatever they hold.
TMasterReadResult ReadMasterFile(std::string_view bytes);
