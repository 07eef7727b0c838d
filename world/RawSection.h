#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CKLFile;

// FindIndex for a section that must start at the current line. Optional sections
// inside a record use it, so that a missing one is not taken from a later record.
bool FindIndexHere(CKLFile& file, std::string_view tag);

// A section kept as the lines it was read from, for records whose fields this
// program carries without interpreting them. It is written back exactly as read.
class CRawSection {
public:
    CRawSection() = default;
    explicit CRawSection(std::string tag) : m_strTag(std::move(tag)) {}

    // Reads the section with this tag when it starts at the current line. The
    // version of the data is remembered: lines of an older layout must not be
    // written into a file that announces the current one.
    bool Read(CKLFile& file, std::string_view tag);
    // Writes the section; an empty record (never read) writes an empty section.
    bool Write(CKLFile& file) const;

    const std::string& Tag() const { return m_strTag; }
    void SetTag(std::string tag) { m_strTag = std::move(tag); }
    const std::string& Lines() const { return m_strLines; }
    void SetLines(std::string lines, uint32_t version);
    uint32_t Version() const { return m_u32Version; }
    bool IsLoaded() const { return m_bLoaded; }
    // True when the lines can be written into a file of the current format.
    bool Writable() const;
    // The k-th line of the section (0-based), without its line end; empty past the end.
    std::string_view Line(size_t k) const;

    bool operator==(const CRawSection&) const = default;

private:
    std::string m_strTag;
    std::string m_strLines;
    uint32_t m_u32Version = 0;
    bool m_bLoaded = false;
};
