#pragma once

#include "world/Player.h"

#include <cstdint>
#include <map>
#include <memory>

// The world's persons by id. Loaders ask for the id stored in the file; an id
// that is taken (or 0) gives the person a fresh id, and the pair is remembered so
// that later references of the same load can be translated.
class CPersonRegister {
public:
    CPlayer* Find(uint32_t id);
    const CPlayer* Find(uint32_t id) const;
    // Number of persons plus 1, counted up while taken.
    uint32_t NextFreeId() const;
    // A cleared person with the staff kind and country given.
    CPlayer* Create(uint32_t wantedId, uint8_t staffKind, uint8_t country, IPersonContext* context = nullptr);
    bool Remove(uint32_t id);
    // Puts a copy of person under its id, in place of whoever held that id.
    CPlayer& Put(const CPlayer& person);
    size_t Count() const { return m_persons.size(); }
    void Clear();

    // File id -> id given, for the ids that changed in the current load.
    const std::map<uint32_t, uint32_t>& RemapTable() const { return m_remap; }
    void ClearRemap() { m_remap.clear(); }
    // The id a file id got in this load (the id itself when it was kept).
    uint32_t Translate(uint32_t fileId) const;

    const std::map<uint32_t, std::unique_ptr<CPlayer>>& All() const { return m_persons; }

    template <typename F>
    void ForEach(F&& f)
    {
        for (auto& [id, person] : m_persons)
            f(*person);
    }

private:
    std::map<uint32_t, std::unique_ptr<CPlayer>> m_persons;
    std::map<uint32_t, uint32_t> m_remap;
};
