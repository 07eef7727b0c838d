#pragma once

#include "world/Player.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// The world's persons by id. Loaders ask for the id stored in the file; an id
// that is taken (or 0) gives the person a fresh id, and the pair is remembered so
// that later references of the same load can be translated.
//
// Ids are dense (1 to about the number of persons), so they index a flat table;
// the rare id far beyond the others (a file may carry any number) waits in a map
// until the table grows to reach it. Either way the persons are visited in id
// order.
class CPersonRegister {
    using FarMap = std::map<uint32_t, std::unique_ptr<CPlayer>>;

public:
    // Visits the persons in id order as (id, person) pairs:
    // for (auto& [id, person] : reg.All()) person->...
    class CRange {
    public:
        using key_type = uint32_t;
        using value_type = std::pair<uint32_t, CPlayer*>;

        class const_iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = CRange::value_type;
            using difference_type = std::ptrdiff_t;
            using pointer = const value_type*;
            using reference = const value_type&;

            const_iterator() = default;
            reference operator*() const { return m_cur; }
            pointer operator->() const { return &m_cur; }
            const_iterator& operator++()
            {
                if (m_inSlots)
                    ++m_slot;
                else
                    ++m_far;
                Settle();
                return *this;
            }
            const_iterator operator++(int)
            {
                const_iterator old = *this;
                ++*this;
                return old;
            }
            bool operator==(const const_iterator& o) const { return m_slot == o.m_slot && m_far == o.m_far; }

        private:
            friend class CRange;
            const_iterator(const CPersonRegister* reg, size_t slot, FarMap::const_iterator far)
                : m_reg(reg), m_slot(slot), m_far(far)
            {
                Settle();
            }
            // Skips empty slots, then takes whichever side holds the lower id.
            void Settle()
            {
                const auto& table = m_reg->m_aSlots;
                while (m_slot < table.size() && !table[m_slot])
                    ++m_slot;
                const bool slotLeft = m_slot < table.size();
                const bool farLeft = m_far != m_reg->m_Far.end();
                m_inSlots = slotLeft && (!farLeft || m_slot < m_far->first);
                if (m_inSlots)
                    m_cur = {static_cast<uint32_t>(m_slot), table[m_slot].get()};
                else if (farLeft)
                    m_cur = {m_far->first, m_far->second.get()};
            }

            const CPersonRegister* m_reg = nullptr;
            size_t m_slot = 0;
            FarMap::const_iterator m_far;
            bool m_inSlots = false;
            value_type m_cur{0, nullptr};
        };
        using iterator = const_iterator;

        const_iterator begin() const { return const_iterator(m_reg, 0, m_reg->m_Far.begin()); }
        const_iterator end() const { return const_iterator(m_reg, m_reg->m_aSlots.size(), m_reg->m_Far.end()); }
        size_t size() const { return m_reg->Count(); }
        bool empty() const { return m_reg->Count() == 0; }

    private:
        friend class CPersonRegister;
        explicit CRange(const CPersonRegister* reg) : m_reg(reg) {}
        const CPersonRegister* m_reg;
    };

    CPersonRegister() = default;
    CPersonRegister(const CPersonRegister&) = delete;
    CPersonRegister& operator=(const CPersonRegister&) = delete;
    CPersonRegister(CPersonRegister&&) = default;
    CPersonRegister& operator=(CPersonRegister&&) = default;

    CPlayer* Find(uint32_t id)
    {
        if (id < m_aSlots.size())
            return m_aSlots[id].get();
        return FindFar(id);
    }
    const CPlayer* Find(uint32_t id) const { return const_cast<CPersonRegister*>(this)->Find(id); }
    // Number of persons plus 1, counted up while taken.
    uint32_t NextFreeId() const;
    // A cleared person with the staff kind and country given.
    CPlayer* Create(uint32_t wantedId, uint8_t staffKind, uint8_t country, IPersonContext* context = nullptr);
    bool Remove(uint32_t id);
    // Puts a copy of person under its id, in place of whoever held that id.
    CPlayer& Put(const CPlayer& person);
    size_t Count() const { return m_iCount; }
    void Clear();

    // File id -> id given, for the ids that changed in the current load.
    const std::map<uint32_t, uint32_t>& RemapTable() const { return m_remap; }
    void ClearRemap() { m_remap.clear(); }
    // The id a file id got in this load (the id itself when it was kept).
    uint32_t Translate(uint32_t fileId) const;

    CRange All() const { return CRange(this); }

    template <typename F>
    void ForEach(F&& f)
    {
        for (const auto& [id, person] : All())
            f(*person);
    }

private:
    CPlayer* FindFar(uint32_t id) const;
    // The place that holds id, made when missing (the table grows when id is near).
    std::unique_ptr<CPlayer>& Slot(uint32_t id);

    std::vector<std::unique_ptr<CPlayer>> m_aSlots;  // index = id
    FarMap m_Far;                                    // ids beyond the table
    size_t m_iCount = 0;
    std::map<uint32_t, uint32_t> m_remap;
};
