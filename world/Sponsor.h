#pragma once

#include <cstdint>

class CKLFile;

// A sponsor of a country (SPONSOR section); carried unchanged, no editor changes it.
class CSponsor {
public:
    void Clear() { *this = CSponsor(); }
    bool Write(CKLFile& file) const;
    // False when the section is missing; the record then stays as it was.
    bool Read(CKLFile& file);

    char m_szName[29] = {};
    int32_t m_iNumber = 1;
    char m_szText1[32] = {};
    char m_szText2[32] = {};

    bool operator==(const CSponsor&) const = default;
};
