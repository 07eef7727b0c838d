#pragma once

#include <string>
#include <vector>

// What a load could not take as it stood. Every entry names the file, the line
// (0 when the whole file is meant), the section or record, and what the reader did.
struct TLoadIssue {
    enum class Kind {
        CannotOpen,  // nothing of the file was read
        Damaged,     // read, but not as it stood
    };
    Kind m_eKind = Kind::Damaged;
    std::string m_strFile;
    int m_iLine = 0;
    std::string m_strWhere;
    std::string m_strWhat;
};

class CLoadReport {
public:
    void Add(TLoadIssue issue);
    void CannotOpen(const std::string& file, const std::string& reason);
    void Damaged(const std::string& file, int line, const std::string& where, const std::string& what);
    void Clear() { m_aIssues.clear(); }

    const std::vector<TLoadIssue>& Issues() const { return m_aIssues; }
    bool Empty() const { return m_aIssues.empty(); }
    // Any entry about this file (paths compared as given).
    bool Mentions(const std::string& file) const;
    bool CouldNotOpen(const std::string& file) const;
    // An entry about this file that was opened but not read as it stood.
    bool HasDamage(const std::string& file) const;

    // "file:line: where: what", or "file: cannot open: reason".
    static std::string Format(const TLoadIssue& issue);
    // Every entry, one per line.
    std::string Text() const;

private:
    std::vector<TLoadIssue> m_aIssues;
};
