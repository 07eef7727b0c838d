#pragma once

#include "common/FileUtil.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CReportModel;
struct TToolsContext;

// The file of one hotfix run, opened before the run and closed after it. A file
// opened for reading is read whole and handed out line by line or byte by byte; a
// file opened for writing collects what is written and replaces the target only
// when the run closes it, so a failed run leaves an old file as it was.
class CHotfixFile {
public:
    enum class Mode { Read, Write };

    CHotfixFile() = default;
    CHotfixFile(const CHotfixFile&) = delete;
    CHotfixFile& operator=(const CHotfixFile&) = delete;

    bool OpenRead(const std::string& path);
    bool OpenWrite(const std::string& path);
    Mode GetMode() const { return m_mode; }
    const std::string& Path() const { return m_path; }

    // Reading. A line ends at LF; the LF and a CR before it are not part of it.
    // False at the end of the file.
    bool ReadLine(std::string& line);
    // Up to n bytes; returns how many there were.
    size_t Read(char* target, size_t n);
    bool AtEnd() const { return m_pos >= m_data.size(); }

    // Writing; false once a write failed.
    bool Write(std::string_view bytes);
    // Puts a written file in place; true for a file opened for reading.
    bool Close();
    // Whether anything was written; a run that wrote nothing leaves the target as
    // it was (Discard) rather than emptying it.
    bool HasWritten() const { return m_bWritten; }
    void Discard();

private:
    Mode m_mode = Mode::Read;
    std::string m_path;
    std::string m_data;
    size_t m_pos = 0;
    std::unique_ptr<CAtomicFile> m_out;
    bool m_bWritten = false;
};

// One hotfix: a named, versioned fix that can write what it needs into a hotfix
// file ("create") and later apply that file to a world ("apply"). Both run on the
// report window's worker thread and tell what they did through the report.
class CBaseHotfix {
public:
    enum Flags : uint32_t {
        HF_DISABLED = 1,       // never listed
        HF_INTERNAL_ONLY = 2,  // listed only for the internal-tools menu
        HF_NEEDS_FILE = 4,     // a file dialog precedes the run
        HF_HIDE_REPORT = 8,    // runs with the report window hidden
        HF_EXPERT = 16,        // listed only in expert mode, which is never on
        HF_NO_HEADER = 32,     // the hotfix file has no header lines
    };

    CBaseHotfix(std::string name, int32_t version, uint32_t flags)
        : m_strName(std::move(name)), m_iVersion(version), m_uFlags(flags)
    {
        if (m_strName.size() > 63)
            m_strName.resize(63);
    }
    virtual ~CBaseHotfix() = default;

    // file is null when the hotfix needs none.
    virtual void Apply(TToolsContext& context, CHotfixFile* file, CReportModel& report) = 0;
    virtual void Create(TToolsContext& context, CHotfixFile* file, CReportModel& report) = 0;

    const std::string& Name() const { return m_strName; }
    int32_t Version() const { return m_iVersion; }
    uint32_t GetFlags() const { return m_uFlags; }
    bool Has(uint32_t flag) const { return (m_uFlags & flag) != 0; }

private:
    std::string m_strName;
    int32_t m_iVersion;
    uint32_t m_uFlags;
};
