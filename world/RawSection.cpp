/*
 * Keeps a section's lines verbatim so they can be written back unchanged, and finds optional
 * sections only at the current line.
 */
#include "world/RawSection.h"

#include "persistence/KLFile.h"

bool FindIndexHere(CKLFile& file, std::string_view tag)
{
    char line[KL_MAX_LINE + 2];
    if (!file.PeekRestOfLine(line, sizeof line))
        return false;
    const std::string_view text(line);
    constexpr std::string_view kIndex = "%INDEX%";
    // The peeked line must be exactly "%INDEX%" plus the tag. Only then is FindIndex called, so it
    // cannot reach a later record's section.
    if (text.size() != kIndex.size() + tag.size() || text.substr(0, kIndex.size()) != kIndex ||
        text.substr(kIndex.size()) != tag)
        return false;
    return file.FindIndex(tag);
}

bool CRawSection::Read(CKLFile& file, std::string_view tag)
{
    if (!FindIndexHere(file, tag))
        return false;
    m_strTag.assign(tag);
    file.CaptureToIndexEnd(tag, m_strLines);
    m_u32Version = file.ReadVersionValue();
    m_bLoaded = true;
    return true;
}

bool CRawSection::Write(CKLFile& file) const
{
    return file.WriteIndex(m_strTag) && file.WriteRawLines(m_strLines) &&
           file.WriteIndexEnd(m_strTag);
}

void CRawSection::SetLines(std::string lines, uint32_t version)
{
    m_strLines = std::move(lines);
    m_u32Version = version;
    m_bLoaded = true;
}

bool CRawSection::Writable() const
{
    // A section never read has no older layout to carry, so it is always writable.
    return !m_bLoaded || m_u32Version == KL_VERSION_WRITTEN;
}

std::string_view CRawSection::Line(size_t k) const
{
    std::string_view rest(m_strLines);
    for (;;) {
        const size_t lf = rest.find('\n');
        // For "a\nb", k 1 gives "b" and k 2 gives empty. A last line without a line end is
        // returned whole.
        if (k == 0)
            return rest.substr(0, lf);
        if (lf == std::string_view::npos)
            return {};
        rest.remove_prefix(lf + 1);
        --k;
    }
}
