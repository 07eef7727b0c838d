#pragma once

#include <functional>
#include <string>
#include <vector>

class CPlayer;
class CClub;
class CReferee;
class CStadium;
class CCountry;
class CDBCompetition;

// One field of a record as export, import, diff and patch see it: its name (the
// member's name, an element of an array as name[i]), how to read it as text and how
// to store a text back. Sharing one table keeps the four commands in agreement.
template <class R>
struct TExchangeField {
    std::string m_strName;
    // The value is Windows-1252 text (UTF-8 outside the editor); else a number or a
    // list of numbers.
    bool m_bText = false;
    // Locates the record or ties it to others (ids, club membership): an import may
    // not change it, a change package may.
    bool m_bKey = false;
    // Kept in the file for a member of a club's staff (persons only): the file keeps
    // a few fields of them, the rest is made up again at every load.
    bool m_bStaff = false;
    // Lowest and highest value the editor allows (numbers only).
    long long m_iMin = 0;
    long long m_iMax = 0;
    std::function<std::string(const R&)> m_fnGet;
    // Stores value; with checkRange, a value outside the editor's range is refused.
    // False with the reason in error, the record untouched.
    std::function<bool(R&, const std::string& value, bool checkRange, std::string& error)> m_fnSet;
    // Whether the record has the field at all (competitions: a league has no round
    // money); empty means always. A field the record lacks reads as an empty value.
    std::function<bool(const R&)> m_fnApplies;
};

const std::vector<TExchangeField<CPlayer>>& PersonFields();
const std::vector<TExchangeField<CClub>>& ClubFields();
const std::vector<TExchangeField<CReferee>>& RefereeFields();
const std::vector<TExchangeField<CStadium>>& StadiumFields();
// The country's own settings (names, rules, officials, coach, youth); its lists of
// records, cups and the rest of its competition section are not in it.
const std::vector<TExchangeField<CCountry>>& CountryFields();

// A competition node of a country: the base fields, then those of leagues, cups,
// rounds and pools (empty for a node of another kind). Ids, links, kind, level,
// team lists, calendars, fixture and instruction lists are keys.
const std::vector<TExchangeField<CDBCompetition>>& CompetitionFields();

// Whether the person is written as a member of a club's staff (only the fields
// marked m_bStaff are kept then).
bool IsClubStaff(const CPlayer& person);

// The field of that name, or null.
template <class R>
const TExchangeField<R>* FindExchangeField(const std::vector<TExchangeField<R>>& fields, const std::string& name)
{
    for (const TExchangeField<R>& field : fields)
        if (field.m_strName == name)
            return &field;
    return nullptr;
}

// A whole decimal number, optionally signed, nothing else; false otherwise.
bool ParseExchangeInteger(const std::string& text, long long& value);
