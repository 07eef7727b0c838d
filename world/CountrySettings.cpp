/*
 * Holds the logic behind the country settings dialog. Date spins become day numbers, and the
 * country's referee, stadium and youth pool lists are changed in place. A whole edit goes through
 * a TCountryEdit: BeginCountryEdit copies the country, its cup types, cup money and additional
 * managers. AddManager, DeleteManager and DeleteNewManager change only that copy, and
 * ApplyCountryEdit writes it back into the world in one pass, reporting whether anything differed.
 * The helpers in the unnamed namespace find a cup node by country, type and index and read or
 * write its money and names.
 */
#include "world/CountrySettings.h"

#include "common/Date.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCompetition.h"
#include "competitions/DBCup.h"
#include "world/Country.h"
#include "world/World.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

int DaysInMonth(int year, int month)
{
    // The length is the gap between the first day of this month and the first of the next. A month
    // out of range is clamped first, so 13 counts as December. February 2004 gives DayNumber(2004,
    // 3, 1) - DayNumber(2004, 2, 1) = 29.
    month = kMonthRange.Clamp(month);
    const int32_t first = DayNumber(year, month, 1);
    const int32_t next = month == 12 ? DayNumber(year + 1, 1, 1) : DayNumber(year, month + 1, 1);
    return static_cast<int>(next - first);
}

int32_t DateFromSpins(int year, int month, int day, TValueRange years)
{
    year = years.Clamp(year);
    month = kMonthRange.Clamp(month);
    // The day is clamped after year and month so it fits the clamped month: 31 February 2005
    // becomes 28 February 2005.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    return DayNumber(year, month, day);
}

int32_t KeepOrSetDate(int32_t old, int year, int month, int day, TValueRange years)
{
    // A nonzero old date that still splits into exactly the spin values is kept, even when
    // DateFromSpins would clamp it into a different date.
    if (old != 0) {
        int y = 0, m = 0, d = 0;
        SplitDayNumber(old, y, m, d);
        if (y == year && m == month && d == day)
            return old;
    }
    const int32_t shown = DateFromSpins(year, month, day, years);
    if (old == 0) {
        // No date was set: spins left at what they show for none keep it so.
        const int32_t none = DateFromSpins(years.m_iLow, 1, 1, years);
        // With years 1931..1986, an old value of 0 and spins at 1931/1/1 stay 0. A nonzero old
        // date moved to those same spins becomes 1 January 1931 instead.
        if (shown == none)
            return 0;
    }
    return shown;
}

bool DeleteReferee(CCountry& country, size_t i)
{
    auto& referees = country.Referees();
    if (i >= referees.size())
        return false;
    // Later referees move down one place, so indices taken before the call are off by one after
    // it.
    referees.erase(referees.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

int AddCountryStadium(CCountry& country, const CStadium& stadium)
{
    // Numbers are tried from 1 upward: with 1, 2 and 4 taken, the new stadium gets 3.
    for (int number = 1; number <= COUNTRY_MAX_STADIUMS; ++number)
        if (!country.Stadiums().count(number)) {
            country.Stadiums().emplace(number, stadium);
            return number;
        }
    return 0;
}

bool DeleteCountryStadium(CCountry& country, int number)
{
    if (country.Stadiums().erase(number) == 0)
        return false;
    // The file stores the final's stadium by its place among the stadiums; left
    // alone it would point at a neighbour after the next load.
    if (country.m_iCupFinalStadium == number)
        country.m_iCupFinalStadium = 0;
    return true;
}

size_t AddPoolEntry(CCountry& country, const CPoolEntry& entry)
{
    auto& pool = country.PlayerPool();
    // An invalid entry is reused before the pool grows, so the indices of the other entries never
    // move.
    for (size_t i = 0; i < pool.size(); ++i)
        if (!pool[i].IsValid()) {
            pool[i] = entry;
            return i;
        }
    pool.push_back(entry);
    return pool.size() - 1;
}

bool DeletePoolEntry(CCountry& country, size_t i)
{
    auto& pool = country.PlayerPool();
    if (i >= pool.size() || !pool[i].IsValid())
        return false;
    // Clearing rather than erasing keeps every other entry at its index; deleting the same index
    // again returns false.
    pool[i].Clear();
    return true;
}

std::string CountryStepName(const CCountry& country, int language)
{
    language = std::clamp(language, 0, 4);
    return std::string("Modifica paese ") + country.m_aszName[language];
}

bool ApplyCountryCopy(TCompleteWorld& world, const CCountry& copy)
{
    CCountry& country = world.Country(copy.m_iIndex);
    // Refuses when the country returned for the copy's index does not carry that index, and when
    // nothing differs.
    if (country.m_iIndex != copy.m_iIndex || country == copy)
        return false;
    country = copy;
    return true;
}

namespace {

std::string CupName(const TCompleteWorld& world, int country, int type, int index, int language)
{
    const CDBCompetition* cup = world.Competitions().Find(country, type, index);
    return cup ? cup->GetName(std::clamp(language, 0, 4)) : std::string();
}

int CupMoneyRounds(const TCompleteWorld& world, int country, int type, int index)
{
    const auto* cup = world.Competitions().FindAs<CDBCup>(MakeCompetitionId(country, type, index));
    const CupAllocation* allocation = cup ? cup->Allocation() : nullptr;
    return allocation ? allocation->MoneyRounds() : 0;
}

void ReadCupMoney(const TCompleteWorld& world, int country, int type, int index, int32_t (&money)[4][8])
{
    // Without a cup node the array is left as the caller passed it.
    if (const auto* cup = world.Competitions().FindAs<CDBCup>(MakeCompetitionId(country, type, index)))
        for (int c = 0; c < CUP_MONEY_CATEGORIES; ++c)
            for (int slot = 0; slot < CUP_MONEY_SLOTS; ++slot)
                money[c][slot] = cup->GetRoundMoney(c, slot);
}

bool WriteCupMoney(TCompleteWorld& world, int country, int type, int index, const int32_t (&money)[4][8])
{
    bool changed = false;
    if (auto* cup = world.Competitions().FindAs<CDBCup>(MakeCompetitionId(country, type, index)))
        for (int c = 0; c < CUP_MONEY_CATEGORIES; ++c)
            for (int slot = 0; slot < CUP_MONEY_SLOTS; ++slot)
                if (cup->GetRoundMoney(c, slot) != money[c][slot]) {
                    cup->SetRoundMoney(c, slot, money[c][slot]);
                    changed = true;
                }
    return changed;
}

bool WriteCupName(TCompleteWorld& world, int country, int type, int index, int language, const std::string& name)
{
    CDBCompetition* cup = world.Competitions().Find(country, type, index);
    language = std::clamp(language, 0, 4);
    // The name is cut to 127 characters before the comparison, so a longer name that matches the
    // stored one in those characters counts as unchanged.
    const std::string kept = name.substr(0, 127);
    if (!cup || kept == cup->GetName(language))
        return false;
    cup->SetName(language, kept);
    return true;
}

}  // namespace

std::string NationalCupName(const TCompleteWorld& world, int country, int language)
{
    return CupName(world, country, COMP_FA_CUP, 0, language);
}

int NationalCupMoneyRounds(const TCompleteWorld& world, int country)
{
    return CupMoneyRounds(world, country, COMP_FA_CUP, 0);
}

std::string LeagueCupName(const TCompleteWorld& world, int country, int k, int language)
{
    // A k outside 0..3 gives an empty name.
    return k >= 0 && k < 4 ? CupName(world, country, COMP_LE_CUP, k, language) : std::string();
}

int LeagueCupMoneyRounds(const TCompleteWorld& world, int country, int k)
{
    return k >= 0 && k < 4 ? CupMoneyRounds(world, country, COMP_LE_CUP, k) : 0;
}

TCountryEdit BeginCountryEdit(const TCompleteWorld& world, int index)
{
    TCountryEdit edit;
    edit.m_Country = world.Country(index);
    edit.m_iNationalCupType = edit.m_Country.m_iFACupType;
    // The four league cup types are packed one per byte, low byte first: 0x00000503 unpacks to 3,
    // 5, 0, 0.
    for (int k = 0; k < 4; ++k)
        edit.m_au8LeagueCupTypes[k] = static_cast<uint8_t>(edit.m_Country.m_u32LeagueCupTypes >> (8 * k));
    edit.m_iSuperCupType = edit.m_Country.m_iSuperCupType;
    ReadCupMoney(world, index, COMP_FA_CUP, 0, edit.m_aaiCupMoney);
    for (int k = 0; k < 4; ++k)
        ReadCupMoney(world, index, COMP_LE_CUP, k, edit.m_aaaiLeagueCupMoney[k]);
    // A listed manager whose id the register does not find stays in the copy's list but gets no
    // entry in m_mapManagers.
    for (uint32_t id : edit.m_Country.AdditionalManagers())
        if (const CPlayer* person = world.Persons().Find(id))
            edit.m_mapManagers.emplace(id, *person);
    return edit;
}

size_t AddManager(TCountryEdit& edit)
{
    // The new manager gets a person id only in ApplyCountryEdit; until then the returned index
    // into m_aNewManagers is its only handle.
    CPlayer manager;
    manager.m_u8StaffKind = 1;
    manager.m_u8Nationality = static_cast<uint8_t>(edit.m_Country.m_iIndex);
    manager.m_BirthDate = DayNumber(1960, 1, 1);
    std::snprintf(manager.m_szFirstName, sizeof manager.m_szFirstName, "Nuovo");
    std::snprintf(manager.m_szLastName, sizeof manager.m_szLastName, "Allenatore");
    edit.m_aNewManagers.push_back(manager);
    return edit.m_aNewManagers.size() - 1;
}

bool DeleteManager(TCountryEdit& edit, uint32_t personId)
{
    // Only ids in the copy's list can go; managers still waiting in m_aNewManagers need
    // DeleteNewManager.
    if (edit.m_Country.AdditionalManagers().erase(personId) == 0)
        return false;
    edit.m_mapManagers.erase(personId);
    return true;
}

bool DeleteNewManager(TCountryEdit& edit, size_t i)
{
    if (i >= edit.m_aNewManagers.size())
        return false;
    edit.m_aNewManagers.erase(edit.m_aNewManagers.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

bool ApplyCountryEdit(TCompleteWorld& world, const TCountryEdit& edit)
{
    CCountry& country = world.Country(edit.m_Country.m_iIndex);
    if (country.m_iIndex != edit.m_Country.m_iIndex)
        return false;
    // Each step is written as changed = step || changed, so the step runs even after an earlier
    // change.
    bool changed = false;
    // A person leaves the register when the live country lists it and the copy no longer does.
    for (uint32_t id : country.AdditionalManagers())
        if (!edit.m_Country.AdditionalManagers().count(id))
            changed = world.Persons().Remove(id) || changed;
    for (const auto& [id, manager] : edit.m_mapManagers) {
        const CPlayer* person = world.Persons().Find(id);
        // Only managers still found in the register are written back, and only when they differ.
        if (person && !(*person == manager)) {
            world.Persons().Put(manager);
            changed = true;
        }
    }
    CCountry copy = edit.m_Country;
    for (const CPlayer& added : edit.m_aNewManagers) {
        CPlayer* person = world.Persons().Create(0, added.m_u8StaffKind, static_cast<uint8_t>(copy.m_iIndex), &world);
        // The record the register made, with what the dialog sets.
        std::memcpy(person->m_szFirstName, added.m_szFirstName, sizeof person->m_szFirstName);
        std::memcpy(person->m_szLastName, added.m_szLastName, sizeof person->m_szLastName);
        person->m_u8Nationality = added.m_u8Nationality;
        person->m_BirthDate = added.m_BirthDate;
        std::memcpy(person->m_au8Skill, added.m_au8Skill, sizeof person->m_au8Skill);
        copy.AdditionalManagers().insert(person->m_iId);
        changed = true;
    }
    // The cup types belong to the setters below, which keep the cup nodes in step:
    // a copy taken before an earlier edit must not bring back an old type.
    copy.m_iFACupType = country.m_iFACupType;
    copy.m_u32LeagueCupTypes = country.m_u32LeagueCupTypes;
    copy.m_iSuperCupType = country.m_iSuperCupType;
    if (!(country == copy)) {
        country = copy;
        changed = true;
    }
    // Money and names are written while the edit's type is compared with the live type, before the
    // type setters below. After those setters every type would match, and a cup that got a new
    // type would receive the old cup's values.
    if (edit.m_bCupMoneyChanged && edit.m_iNationalCupType == country.m_iFACupType)
        changed = WriteCupMoney(world, country.m_iIndex, COMP_FA_CUP, 0, edit.m_aaiCupMoney) || changed;
    // A league cup's name and money belong to the cup as it is; a new type makes
    // a new cup that is named after its type.
    for (int k = 0; k < 4; ++k) {
        if (edit.m_au8LeagueCupTypes[k] != static_cast<uint8_t>(country.m_u32LeagueCupTypes >> (8 * k)))
            continue;
        if (edit.m_abLeagueCupMoneyChanged[k])
            changed = WriteCupMoney(world, country.m_iIndex, COMP_LE_CUP, k, edit.m_aaaiLeagueCupMoney[k]) || changed;
        if (edit.m_abLeagueCupNameChanged[k])
            changed = WriteCupName(world, country.m_iIndex, COMP_LE_CUP, k, edit.m_aiLeagueCupNameLanguage[k],
                                   edit.m_astrLeagueCupName[k]) ||
                      changed;
    }
    if (edit.m_iNationalCupType != country.m_iFACupType) {
        country.SetNationalCupType(edit.m_iNationalCupType);
        changed = true;
    }
    for (int k = 0; k < 4; ++k) {
        if (edit.m_au8LeagueCupTypes[k] != static_cast<uint8_t>(country.m_u32LeagueCupTypes >> (8 * k))) {
            country.SetLeagueCupType(k, edit.m_au8LeagueCupTypes[k]);
            changed = true;
        }
    }
    if (edit.m_iSuperCupType != country.m_iSuperCupType) {
        country.SetSuperCupType(edit.m_iSuperCupType);
        changed = true;
    }
    // The national cup name is written after SetNationalCupType, so with a new type it goes to the
    // new cup node. Only the first 127 characters are stored.
    if (edit.m_bCupNameChanged) {
        CDBCompetition* cup = world.Competitions().Find(country.m_iIndex, COMP_FA_CUP, 0);
        const int language = std::clamp(edit.m_iCupNameLanguage, 0, 4);
        if (cup && edit.m_strCupName != cup->GetName(language)) {
            cup->SetName(language, edit.m_strCupName.substr(0, 127));
            changed = true;
        }
    }
    return changed;
}
