/*
 * Compares two complete worlds record by record and produces a list of TRecordDiff, which can be
 * shown as text or JSON. The patchable subset of that list can be packed into a "change package"
 * and read back from one. Applying a package has two phases: CPatchApplier stages every change on
 * copies of the records it touches and checks each expected old value against what earlier changes
 * left. Only when staging adds no problem does Apply write the staged records into the world. A
 * dry run stops after staging.
 */
#include "tools/WorldDiff.h"

#include "common/CountrySlots.h"
#include "common/Text.h"
#include "competitions/CompetitionId.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCompetition.h"
#include "tools/ExchangeFields.h"
#include "world/Country.h"
#include "world/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <map>
#include <optional>

namespace {

// The one field name that carries the without-club list, both in diffs and in packages.
constexpr const char* kWithoutClubField = "m_aWithoutClub";
// Written by MakePatch and required verbatim by ReadPatch.
constexpr const char* kPatchFormat = "kora-db change package";

template <class R>
bool StaffOnly(const R*, const R*)
{
    // No record type other than CPlayer limits which fields are compared.
    return false;
}

// Club staff keep a few fields in the file; the rest is made up again at every load
// and would differ between any two loads.
template <>
bool StaffOnly(const CPlayer* a, const CPlayer* b)
{
    // The limit applies only when every present side is staff. A person who is staff in one world
    // and not in the other is compared on all fields.
    return (!a || IsClubStaff(*a)) && (!b || IsClubStaff(*b));
}

template <class R>
std::vector<TFieldDiff> DiffFields(const std::vector<TExchangeField<R>>& fields, const R* a, const R* b)
{
    std::vector<TFieldDiff> out;
    // Each field is compared through its text value, so records that differ only in data no getter
    // shows give no field differences.
    const bool staffOnly = StaffOnly(a, b);
    for (const TExchangeField<R>& field : fields) {
        if (staffOnly && !field.m_bStaff)
            continue;
        std::string va = a ? field.m_fnGet(*a) : std::string();
        std::string vb = b ? field.m_fnGet(*b) : std::string();
        // An added or removed record carries every field, so it can be made again.
        if (!a || !b || va != vb)
            out.push_back({field.m_strName, std::move(va), std::move(vb)});
    }
    return out;
}

template <class R>
void DiffRecord(std::vector<TRecordDiff>& out, const char* part, const std::string& key,
                const std::vector<TExchangeField<R>>& fields, const R* a, const R* b)
{
    // Records that are equal as a whole are skipped before any field is rendered.
    if (a && b && *a == *b)
        return;
    TRecordDiff diff;
    diff.m_strPart = part;
    diff.m_strKey = key;
    diff.m_eAction = !a ? EDiffAction::Added : !b ? EDiffAction::Removed : EDiffAction::Changed;
    diff.m_aFields = DiffFields(fields, a, b);
    // A changed record whose differences all lie outside the compared fields (for example the
    // non-staff fields of staff) is dropped.
    if (diff.m_eAction == EDiffAction::Changed && diff.m_aFields.empty())
        return;
    out.push_back(std::move(diff));
}

// Walks two maps ordered by the same key as one.
template <class K, class MA, class MB, class F>
void MergeByKey(const MA& a, const MB& b, F&& visit)
{
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        // Takes a's entry when b is used up or a's key is smaller. Equal keys fall to the last
        // branch, which visits both and advances both.
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first)) {
            visit(static_cast<K>(ia->first), &*ia->second, nullptr);
            ++ia;
        } else if (ia == a.end() || ib->first < ia->first) {
            visit(static_cast<K>(ib->first), nullptr, &*ib->second);
            ++ib;
        } else {
            visit(static_cast<K>(ia->first), &*ia->second, &*ib->second);
            ++ia;
            ++ib;
        }
    }
}

// Example: {3, 17} gives "3,17"; an empty list gives "".
std::string JoinIds(const std::vector<uint32_t>& ids)
{
    std::string out;
    for (const uint32_t id : ids) {
        if (!out.empty())
            out += ',';
        out += std::to_string(id);
    }
    return out;
}

// Inverse of JoinIds: "3,17" gives {3, 17}, and empty text gives an empty list and true. Each
// piece must parse and lie in 0..0xFFFFFFFF, or the whole text fails.
bool SplitIds(const std::string& text, std::vector<uint32_t>& ids)
{
    ids.clear();
    if (text.empty())
        return true;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        long long id = 0;
        if (!ParseExchangeInteger(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), id) ||
            id < 0 || id > 0xFFFFFFFFLL)
            return false;
        ids.push_back(static_cast<uint32_t>(id));
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Marks a whole part as different without any fields. None of these parts is patchable, so
// MakePatch rejects them.
void WholePart(std::vector<TRecordDiff>& out, const char* part, const std::string& key, EDiffAction action)
{
    TRecordDiff diff;
    diff.m_strPart = part;
    diff.m_strKey = key;
    diff.m_eAction = action;
    out.push_back(std::move(diff));
}

}  // namespace

bool IsPatchablePart(const std::string& part)
{
    // Rules, instructions and international days are left out, so a package can never carry them.
    return part == "club" || part == "referee" || part == "stadium" || part == "person" || part == "without-club" ||
           part == "country" || part == "competition";
}

const char* DiffActionName(EDiffAction action)
{
    switch (action) {
    case EDiffAction::Added: return "added";
    case EDiffAction::Removed: return "removed";
    case EDiffAction::Changed: return "changed";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::vector<TRecordDiff> DiffWorlds(const TCompleteWorld& a, const TCompleteWorld& b)
{
    std::vector<TRecordDiff> out;
    // Per country the order is clubs, referees, stadiums, then the country's own settings.
    // Persons, the without-club list, competitions and the whole parts come after all countries.
    for (int c = 0; c < COUNTRY_COUNT; ++c) {
        const CCountry& ca = a.Country(c);
        const CCountry& cb = b.Country(c);
        MergeByKey<uint32_t>(ca.Clubs(), cb.Clubs(), [&](uint32_t id, const CClub* x, const CClub* y) {
            DiffRecord(out, "club", std::to_string(id), ClubFields(), x, y);
        });
        const std::vector<CReferee>& ra = ca.Referees();
        const std::vector<CReferee>& rb = cb.Referees();
        // Referees are compared by position under the key "country/number", with numbers starting
        // at 1. Example: with 3 referees in a and 2 in b, referee c/3 is reported as removed.
        for (size_t i = 0; i < std::max(ra.size(), rb.size()); ++i)
            DiffRecord(out, "referee", std::to_string(c) + "/" + std::to_string(i + 1), RefereeFields(),
                       i < ra.size() ? &ra[i] : nullptr, i < rb.size() ? &rb[i] : nullptr);
        auto ia = ca.Stadiums().begin();
        auto ib = cb.Stadiums().begin();
        while (ia != ca.Stadiums().end() || ib != cb.Stadiums().end()) {
            // Equal keys set both flags. Example: a holds stadiums {1, 4} and b holds {4}. The
            // first step takes only a (4 <= 1 is false), so c/1 is removed; the next step takes
            // both 4s.
            const bool takeA = ib == cb.Stadiums().end() || (ia != ca.Stadiums().end() && ia->first <= ib->first);
            const bool takeB = ia == ca.Stadiums().end() || (ib != cb.Stadiums().end() && ib->first <= ia->first);
            const int number = takeA ? ia->first : ib->first;
            DiffRecord(out, "stadium", std::to_string(c) + "/" + std::to_string(number), StadiumFields(),
                       takeA ? &ia->second : nullptr, takeB ? &ib->second : nullptr);
            if (takeA)
                ++ia;
            if (takeB)
                ++ib;
        }
        // A single country entry with no action set; its fields come from CountryFields.
        if (!ca.SameSettingsAs(cb)) {
            // The settings of the table field by field; a difference elsewhere (lists,
            // competition data) shows as a change without fields.
            TRecordDiff diff;
            diff.m_strPart = "country";
            diff.m_strKey = std::to_string(c);
            diff.m_aFields = DiffFields(CountryFields(), &ca, &cb);
            // Given every field of b, is a the same as b? Otherwise it differs elsewhere.
            CCountry patched(ca);
            std::string error;
            for (const TExchangeField<CCountry>& field : CountryFields())
                field.m_fnSet(patched, field.m_fnGet(cb), false, error);
            // Errors from the setters are ignored. After copying every table field of b onto a
            // copy of a, any remaining difference must lie outside the table.
            diff.m_bBeyondFields = !patched.SameSettingsAs(cb);
            out.push_back(std::move(diff));
        }
    }
    MergeByKey<uint32_t>(a.Persons().All(), b.Persons().All(), [&](uint32_t id, const CPlayer* x, const CPlayer* y) {
        DiffRecord(out, "person", std::to_string(id), PersonFields(), x, y);
    });
    // The list is compared in order, so the same ids in another order still count as a difference.
    if (a.m_aWithoutClub != b.m_aWithoutClub) {
        TRecordDiff diff;
        diff.m_strPart = "without-club";
        diff.m_aFields.push_back({kWithoutClubField, JoinIds(a.m_aWithoutClub), JoinIds(b.m_aWithoutClub)});
        out.push_back(std::move(diff));
    }
    const auto& na = a.Competitions().Nodes();
    const auto& nb = b.Competitions().Nodes();
    MergeByKey<CompetitionId>(na, nb, [&](CompetitionId id, const CDBCompetition* x, const CDBCompetition* y) {
        // Competitions use SameAs rather than operator==.
        if (x && y && x->SameAs(*y))
            return;
        TRecordDiff diff;
        diff.m_strPart = "competition";
        diff.m_strKey = IdToText(id);
        diff.m_eAction = !x ? EDiffAction::Added : !y ? EDiffAction::Removed : EDiffAction::Changed;
        diff.m_aFields = DiffFields(CompetitionFields(), x, y);
        // Nodes that differ only in what the table does not show (work lists kept
        // while pools are generated) still say so.
        diff.m_bBeyondFields = diff.m_eAction == EDiffAction::Changed && diff.m_aFields.empty();
        out.push_back(std::move(diff));
    });
    // These parts are compared as a whole and only flagged as changed.
    if (!(a.m_Rules == b.m_Rules))
        WholePart(out, "rules", "", EDiffAction::Changed);
    if (!(a.Competitions().Instructions() == b.Competitions().Instructions()))
        WholePart(out, "instructions", "", EDiffAction::Changed);
    if (!(a.m_InternationalDays == b.m_InternationalDays))
        WholePart(out, "international-days", "", EDiffAction::Changed);
    return out;
}

namespace {

nlohmann::ordered_json DiffEntryJson(const TRecordDiff& diff)
{
    // ordered_json keeps the keys in the written order: part, key, action, fields. Values are
    // stored in Windows-1252 and converted to UTF-8 for JSON.
    nlohmann::ordered_json entry = {{"part", diff.m_strPart}, {"key", diff.m_strKey}, {"action", DiffActionName(diff.m_eAction)}};
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    for (const TFieldDiff& field : diff.m_aFields)
        fields.push_back({{"field", field.m_strField},
                          {"old", Win1252ToUtf8(field.m_strOld)},
                          {"new", Win1252ToUtf8(field.m_strNew)}});
    entry["fields"] = std::move(fields);
    // The flag is written only when it is set.
    if (diff.m_bBeyondFields)
        entry["beyond_fields"] = true;
    return entry;
}

std::string DumpCrLf(const nlohmann::ordered_json& doc)
{
    // The JSON is indented by 2. Every LF becomes CRLF, and a final CRLF is added after the
    // closing brace.
    std::string text = doc.dump(2);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char ch : text) {
        if (ch == '\n')
            out += '\r';
        out += ch;
    }
    return out + "\r\n";
}

}  // namespace

// All entries go under one "differences" array, in the order DiffWorlds produced them.
std::string DiffToJson(const std::vector<TRecordDiff>& diff)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const TRecordDiff& entry : diff)
        entries.push_back(DiffEntryJson(entry));
    return DumpCrLf(nlohmann::ordered_json{{"differences", std::move(entries)}});
}

std::string DiffToText(const std::vector<TRecordDiff>& diff)
{
    std::string out;
    for (const TRecordDiff& entry : diff) {
        out += std::string(DiffActionName(entry.m_eAction)) + " " + entry.m_strPart;
        if (!entry.m_strKey.empty())
            out += " " + entry.m_strKey;
        // The note depends on the part: for countries the difference lies in lists or competition
        // data, for competitions in data the table does not show.
        if (entry.m_bBeyondFields)
            out += entry.m_strPart == "competition" ? " (beyond its fields)" : " (and its lists or competition data)";
        out += "\n";
        // Added and removed records print only their header line, even though they carry every
        // field.
        if (entry.m_eAction != EDiffAction::Changed)
            continue;
        for (const TFieldDiff& field : entry.m_aFields)
            out += "  " + field.m_strField + ": " + Win1252ToUtf8(field.m_strOld) + " -> " +
                   Win1252ToUtf8(field.m_strNew) + "\n";
    }
    return out;
}

namespace {

// A competition is carried only as changed settings: nodes are made and linked by
// the league editor, not by a package.
bool CarriesCompetition(const TRecordDiff& entry)
{
    // Every part other than competition passes this check unchanged.
    if (entry.m_strPart != "competition")
        return true;
    // Roots and international stages are made again at every load: not kept anywhere.
    const CompetitionId id = TextToId(entry.m_strKey, 0);
    // Only changed nodes count, and only in country slots 1..LAST_COUNTRY_SLOT that are not roots;
    // added and removed nodes are refused.
    if (entry.m_eAction != EDiffAction::Changed || CompCountry(id) < 1 || CompCountry(id) > LAST_COUNTRY_SLOT ||
        CompTypeOf(id) == COMP_ROOT)
        return false;
    for (const TFieldDiff& field : entry.m_aFields) {
        const TExchangeField<CDBCompetition>* known = FindExchangeField(CompetitionFields(), field.m_strField);
        // A field the table does not know, or a key field, would change identity or links, so the
        // whole entry is refused.
        if (!known || known->m_bKey)
            return false;
    }
    return true;
}

}  // namespace

bool MakePatch(const std::vector<TRecordDiff>& diff, std::string& json, std::string& error)
{
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    error.clear();
    for (const TRecordDiff& entry : diff) {
        // Entries with m_bBeyondFields are refused because their fields alone cannot reproduce the
        // difference.
        if (!IsPatchablePart(entry.m_strPart) || entry.m_bBeyondFields || !CarriesCompetition(entry)) {
            error += "  " + std::string(DiffActionName(entry.m_eAction)) + " " + entry.m_strPart +
                     (entry.m_strKey.empty() ? "" : " " + entry.m_strKey) + "\n";
            continue;
        }
        changes.push_back(DiffEntryJson(entry));
    }
    // Every refused entry is listed. On failure json is left untouched and the result is false, so
    // no package is ever partial.
    if (!error.empty()) {
        error = "a change package carries clubs, referees, stadiums, persons, the without-club list, the "
                "countries' own settings and the settings of competitions (not their ids, links, kind, level, "
                "teams, calendars, fixture or instructions); these differences it cannot carry:\n" +
                error;
        return false;
    }
    // Version 1 is the only version ReadPatch accepts.
    json = DumpCrLf(nlohmann::ordered_json{{"format", kPatchFormat}, {"version", 1}, {"changes", std::move(changes)}});
    return true;
}

bool ReadPatch(std::string_view bytes, std::vector<TRecordDiff>& changes, std::vector<TPatchProblem>& problems)
{
    changes.clear();
    // A UTF-8 byte order mark at the start is skipped.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // Parsing with exceptions turned off gives a discarded value on bad JSON, which the next check
    // reports.
    const nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Problems are appended, never cleared. Number 0 marks a problem with the file as a whole,
        // not with one change.
        problems.push_back({0, "not a change package: the file is not a JSON object"});
        return false;
    }
    const auto format = doc.find("format");
    const auto version = doc.find("version");
    const auto list = doc.find("changes");
    if (format == doc.end() || *format != kPatchFormat || version == doc.end() || *version != 1 ||
        list == doc.end() || !list->is_array()) {
        problems.push_back({0, std::string("not a change package: it needs \"format\": \"") + kPatchFormat +
                                   "\", \"version\": 1 and a list \"changes\""});
        return false;
    }
    // A bad change is reported under its position, counted from 1, and skipped. Parsing goes on so
    // every problem is listed, and the result is false if any change failed.
    bool ok = true;
    size_t number = 0;
    for (const nlohmann::json& item : *list) {
        ++number;
        auto fail = [&](const std::string& message) {
            problems.push_back({number, message});
            ok = false;
        };
        if (!item.is_object()) {
            fail("the change is not an object");
            continue;
        }
        TRecordDiff change;
        const auto part = item.find("part");
        const auto key = item.find("key");
        const auto action = item.find("action");
        const auto fields = item.find("fields");
        if (part == item.end() || !part->is_string() || key == item.end() || !key->is_string() ||
            action == item.end() || !action->is_string() || fields == item.end() || !fields->is_array()) {
            fail("a change needs the texts \"part\", \"key\", \"action\" and a list \"fields\"");
            continue;
        }
        change.m_strPart = part->get<std::string>();
        change.m_strKey = key->get<std::string>();
        const std::string actionName = action->get<std::string>();
        if (actionName == "added")
            change.m_eAction = EDiffAction::Added;
        else if (actionName == "removed")
            change.m_eAction = EDiffAction::Removed;
        else if (actionName == "changed")
            change.m_eAction = EDiffAction::Changed;
        else {
            fail("unknown action '" + actionName + "'");
            continue;
        }
        if (!IsPatchablePart(change.m_strPart)) {
            fail("unknown part '" + change.m_strPart + "'");
            continue;
        }
        bool fieldsOk = true;
        for (const nlohmann::json& field : *fields) {
            if (!field.is_object() || !field.contains("field") || !field["field"].is_string() ||
                !field.contains("old") || !field["old"].is_string() || !field.contains("new") ||
                !field["new"].is_string()) {
                fail("a field needs the texts \"field\", \"old\" and \"new\"");
                fieldsOk = false;
                break;
            }
            TFieldDiff diff;
            diff.m_strField = field["field"].get<std::string>();
            // Converts back from UTF-8 to Windows-1252, the reverse of DiffEntryJson.
            if (!Utf8ToWin1252(field["old"].get<std::string>(), diff.m_strOld) ||
                !Utf8ToWin1252(field["new"].get<std::string>(), diff.m_strNew)) {
                fail("the field '" + diff.m_strField + "' holds characters Windows-1252 cannot hold");
                fieldsOk = false;
                break;
            }
            change.m_aFields.push_back(std::move(diff));
        }
        // A change with a bad field is dropped whole, never kept with part of its fields.
        if (fieldsOk)
            changes.push_back(std::move(change));
    }
    return ok;
}

// ---- applying ---------------------------------------------------------------------------------

namespace {

bool SplitPair(const std::string& key, int& first, int& second)
{
    // Example: "2/5" gives 2 and 5. The first number must be a country slot from 0 to
    // LAST_COUNTRY_SLOT; the second may be any int.
    const size_t slash = key.find('/');
    long long a = 0, b = 0;
    if (slash == std::string::npos || !ParseExchangeInteger(key.substr(0, slash), a) ||
        !ParseExchangeInteger(key.substr(slash + 1), b) || a < 0 || a > LAST_COUNTRY_SLOT || b < INT32_MIN ||
        b > INT32_MAX)
        return false;
    first = static_cast<int>(a);
    second = static_cast<int>(b);
    return true;
}

bool ParseId(const std::string& key, uint32_t& id)
{
    long long value = 0;
    // Person and club ids must fit in 32 bits without sign.
    if (!ParseExchangeInteger(key, value) || value < 0 || value > 0xFFFFFFFFLL)
        return false;
    id = static_cast<uint32_t>(value);
    return true;
}

// Stages changes on copies kept in per-part maps. The first touch of a record copies the live one;
// later changes to it see what earlier ones staged. m_World is only read while staging.
class CPatchApplier {
public:
    CPatchApplier(const TCompleteWorld& world, std::vector<TPatchProblem>& problems)
        : m_World(world), m_Problems(problems)
    {
    }

    void Stage(size_t number, const TRecordDiff& change)
    {
        m_iNumber = number;
        // The changed record named in every problem, for example "club 1234".
        m_strWhat = change.m_strPart + (change.m_strKey.empty() ? "" : " " + change.m_strKey);
        if (change.m_strPart == "person")
            StagePerson(change);
        else if (change.m_strPart == "club")
            StageClub(change);
        else if (change.m_strPart == "referee")
            StageReferee(change);
        else if (change.m_strPart == "stadium")
            StageStadium(change);
        else if (change.m_strPart == "without-club")
            StageWithoutClub(change);
        else if (change.m_strPart == "country")
            StageCountry(change);
        else if (change.m_strPart == "competition")
            StageCompetition(change);
        else
            Problem("this part cannot be changed by a package");
    }

    // The order is persons, clubs, referees, stadiums, without-club, competitions, then countries.
    // Setter errors are ignored here because staging already ran the same setters on copies.
    void Apply(TCompleteWorld& world) const
    {
        for (const auto& [id, person] : m_Persons) {
            if (person)
                world.Persons().Put(*person);
            else
                world.Persons().Remove(id);
        }
        for (const auto& [id, club] : m_Clubs) {
            CCountry& country = world.Country(ClubCountryOf(id));
            // A club staged as nullopt is deleted. A missing club is added under its number; if
            // AddClub yields null, the club is skipped.
            if (!club) {
                country.DeleteClub(id);
                continue;
            }
            CClub* target = country.FindClub(id);
            if (!target)
                target = country.AddClub(ClubNumberOf(id));
            if (target)
                *target = *club;
        }
        for (const auto& [country, referees] : m_Referees) {
            std::vector<CReferee>& target = world.Country(country).Referees();
            // Referees are rebuilt from the staged list without its gaps, so the numbers after a
            // removed referee move up by one.
            target.clear();
            for (const std::optional<CReferee>& referee : referees)
                if (referee)
                    target.push_back(*referee);
        }
        for (const auto& [country, stadiums] : m_Stadiums)
            world.Country(country).Stadiums() = stadiums;
        if (m_WithoutClub)
            world.m_aWithoutClub = *m_WithoutClub;
        // Field by field on the registered node, which keeps its place and links.
        for (const auto& [id, node] : m_Competitions) {
            CDBCompetition* target = world.Competitions().Find(id);
            std::string error;
            for (const TExchangeField<CDBCompetition>& field : CompetitionFields()) {
                // Key fields and fields that do not apply to the live node are skipped, and only
                // values that differ are set.
                if (!target || field.m_bKey || (field.m_fnApplies && !field.m_fnApplies(*target)))
                    continue;
                const std::string value = field.m_fnGet(*node);
                if (value != field.m_fnGet(*target))
                    field.m_fnSet(*target, value, false, error);
            }
        }
        // Field by field: the country's clubs and lists may have changes of their own.
        for (const auto& [index, country] : m_Countries) {
            std::string error;
            for (const TExchangeField<CCountry>& field : CountryFields())
                field.m_fnSet(world.Country(index), field.m_fnGet(country), false, error);
        }
    }

private:
    // Problems carry the change's number and m_strWhat.
    void Problem(const std::string& message) { m_Problems.push_back({m_iNumber, m_strWhat + ": " + message}); }

    // Checks the expected old values (all of them for a removed record) and sets the
    // new ones (not for a removed record). False when anything did not fit.
    template <class R>
    bool Fields(const std::vector<TExchangeField<R>>& table, const TRecordDiff& change, R& record, bool checkOld)
    {
        // A failing field is reported and the loop goes on, so one change can report several
        // problems.
        bool ok = true;
        for (const TFieldDiff& diff : change.m_aFields) {
            const TExchangeField<R>* field = FindExchangeField(table, diff.m_strField);
            if (!field) {
                Problem("unknown field '" + diff.m_strField + "'");
                ok = false;
                continue;
            }
            if (checkOld) {
                // For a removed record every listed old value must match, and nothing is set
                // afterwards.
                const std::string now = field->m_fnGet(record);
                if (now != diff.m_strOld) {
                    Problem(diff.m_strField + " is '" + Win1252ToUtf8(now) + "', the package expects '" +
                            Win1252ToUtf8(diff.m_strOld) + "'");
                    ok = false;
                    continue;
                }
            }
            if (change.m_eAction == EDiffAction::Removed)
                continue;
            std::string error;
            if (!field->m_fnSet(record, diff.m_strNew, false, error)) {
                Problem(diff.m_strField + ": " + error);
                ok = false;
            }
        }
        return ok;
    }

    // The record as the changes so far left it (nullopt: it does not exist).
    template <class R, class K, class Live>
    std::optional<R>& Staged(std::map<K, std::optional<R>>& staged, const K& key, Live live)
    {
        // The live lookup runs only on the first touch of a key. After that the staged state wins,
        // including nullopt for a record that was removed.
        auto it = staged.find(key);
        if (it == staged.end()) {
            const R* now = live();
            it = staged.emplace(key, now ? std::optional<R>(*now) : std::nullopt).first;
        }
        return it->second;
    }

    template <class R>
    void StageRecord(const std::vector<TExchangeField<R>>& table, const TRecordDiff& change, std::optional<R>& slot)
    {
        // An added record is built from a default R, and its old values are not checked.
        if (change.m_eAction == EDiffAction::Added) {
            if (slot) {
                Problem("the package adds it, but it exists");
                return;
            }
            R record;
            if (Fields(table, change, record, false))
                slot = std::move(record);
            return;
        }
        if (!slot) {
            Problem("the package expects it, but it does not exist");
            return;
        }
        // Work happens on a copy, so a change with any failing field leaves the slot as it was.
        R record = *slot;
        if (!Fields(table, change, record, true))
            return;
        if (change.m_eAction == EDiffAction::Removed)
            slot.reset();
        else
            slot = std::move(record);
    }

    void StagePerson(const TRecordDiff& change)
    {
        uint32_t id = 0;
        if (!ParseId(change.m_strKey, id)) {
            Problem("the key is not a person id");
            return;
        }
        auto& slot = Staged(m_Persons, id, [&] { return m_World.Persons().Find(id); });
        StageRecord(PersonFields(), change, slot);
        // Checked after staging, so an added person whose m_iId field differs from the key is
        // refused.
        if (slot && slot->m_iId != id)
            Problem("m_iId differs from the key");
    }

    void StageClub(const TRecordDiff& change)
    {
        uint32_t id = 0;
        // The country is taken from the id, and it must be a valid slot before the world is asked.
        if (!ParseId(change.m_strKey, id) || ClubCountryOf(id) > LAST_COUNTRY_SLOT) {
            Problem("the key is not a club id");
            return;
        }
        auto& slot = Staged(m_Clubs, id, [&]() -> const CClub* {
            const CClub* club = m_World.Country(ClubCountryOf(id)).FindClub(id);
            // FindClub is given the full id here, and a club whose own m_iId differs counts as
            // missing.
            return club && club->m_iId == id ? club : nullptr;
        });
        StageRecord(ClubFields(), change, slot);
        if (slot && slot->m_iId != id)
            Problem("m_iId differs from the key");
    }

    void StageReferee(const TRecordDiff& change)
    {
        int country = 0, index = 0;
        // Example: "3/2" is country 3, position 1. Index 0 or below is refused.
        if (!SplitPair(change.m_strKey, country, index) || index < 1) {
            Problem("the key is not country/referee");
            return;
        }
        auto it = m_Referees.find(country);
        if (it == m_Referees.end()) {
            const std::vector<CReferee>& live = m_World.Country(country).Referees();
            // The first touch copies the live referees of that country as present entries.
            it = m_Referees.emplace(country, std::vector<std::optional<CReferee>>(live.begin(), live.end())).first;
        }
        // Removed referees stay as gaps until the end, so the numbers of the package
        // keep meaning what they meant.
        std::vector<std::optional<CReferee>>& referees = it->second;
        const size_t at = static_cast<size_t>(index - 1);
        // Referees are added only right after the last one. With 4 referees only "c/5" can be
        // added; "c/3" exists and "c/7" leaves a hole.
        if (change.m_eAction == EDiffAction::Added && at != referees.size()) {
            Problem(at < referees.size() ? "the package adds it, but it exists"
                                         : "referees are added after the last one");
            return;
        }
        // A position beyond the end stays empty, so StageRecord reports that the referee does not
        // exist.
        std::optional<CReferee> slot = at < referees.size() ? referees[at] : std::nullopt;
        StageRecord(RefereeFields(), change, slot);
        // An added referee is appended; a removed one becomes a gap at its place.
        if (at == referees.size()) {
            if (slot)
                referees.push_back(slot);
        } else if (at < referees.size()) {
            referees[at] = slot;
        }
    }

    void StageStadium(const TRecordDiff& change)
    {
        int country = 0, number = 0;
        if (!SplitPair(change.m_strKey, country, number)) {
            Problem("the key is not country/stadium");
            return;
        }
        auto it = m_Stadiums.find(country);
        if (it == m_Stadiums.end())
            it = m_Stadiums.emplace(country, m_World.Country(country).Stadiums()).first;
        std::optional<CStadium> slot;
        if (const auto found = it->second.find(number); found != it->second.end())
            slot = found->second;
        StageRecord(StadiumFields(), change, slot);
        // A staged stadium is written back, and a removed one is erased. On failure the old value
        // is written back unchanged.
        if (slot)
            it->second[number] = *slot;
        else
            it->second.erase(number);
    }

    void StageCountry(const TRecordDiff& change)
    {
        long long index = 0;
        if (!ParseExchangeInteger(change.m_strKey, index) || index < 0 || index > LAST_COUNTRY_SLOT) {
            Problem("the key is not a country");
            return;
        }
        // Countries are fixed slots, so only Changed is accepted.
        if (change.m_eAction != EDiffAction::Changed) {
            Problem("countries are changed, never added or removed");
            return;
        }
        const int c = static_cast<int>(index);
        auto it = m_Countries.find(c);
        if (it == m_Countries.end())
            it = m_Countries.emplace(c, m_World.Country(c)).first;
        CCountry staged = it->second;
        // The staged country is replaced only when every field fitted.
        if (Fields(CountryFields(), change, staged, true))
            it->second = std::move(staged);
    }

    void StageCompetition(const TRecordDiff& change)
    {
        const CompetitionId id = TextToId(change.m_strKey, 0);
        // The key must be the exact text IdToText gives for its id, so other spellings are
        // refused.
        if (id == 0 || IdToText(id) != change.m_strKey) {
            Problem("the key is not a competition id");
            return;
        }
        if (!CarriesCompetition(change)) {
            Problem("a package changes the settings of competitions, not their ids, links, teams or lists");
            return;
        }
        auto it = m_Competitions.find(id);
        if (it == m_Competitions.end()) {
            const CDBCompetition* live = m_World.Competitions().Find(id);
            // Only the country's league, relegation and pool nodes count as existing for a
            // package.
            const auto kept = CountryCompetitionNodes(m_World.Competitions(), CompCountry(id),
                                                      {COMP_LEAGUE, COMP_RELEGATION, COMP_POOL});
            if (!live || std::find(kept.begin(), kept.end(), live) == kept.end()) {
                Problem("the package expects it, but it does not exist");
                return;
            }
            // The clone is owned by the shared_ptr, so the live node is never touched while
            // staging.
            it = m_Competitions.emplace(id, std::shared_ptr<CDBCompetition>(live->Clone())).first;
        }
        // A second clone lets a change with a failing field leave the staged node as it was.
        std::shared_ptr<CDBCompetition> staged(it->second->Clone());
        if (Fields(CompetitionFields(), change, *staged, true))
            it->second = std::move(staged);
    }

    void StageWithoutClub(const TRecordDiff& change)
    {
        // The list must come as exactly one changed field named kWithoutClubField.
        if (change.m_eAction != EDiffAction::Changed || change.m_aFields.size() != 1 ||
            change.m_aFields[0].m_strField != kWithoutClubField) {
            Problem(std::string("the change needs the one field ") + kWithoutClubField);
            return;
        }
        // An earlier change's staged list is what a later change must match.
        const std::vector<uint32_t>& now = m_WithoutClub ? *m_WithoutClub : m_World.m_aWithoutClub;
        std::vector<uint32_t> expected, wanted;
        if (!SplitIds(change.m_aFields[0].m_strOld, expected) || !SplitIds(change.m_aFields[0].m_strNew, wanted)) {
            Problem("the values are not lists of person ids");
            return;
        }
        // Compared in order, so the same ids in another order do not match.
        if (expected != now) {
            Problem(std::string(kWithoutClubField) + " is '" + JoinIds(now) + "', the package expects '" +
                    change.m_aFields[0].m_strOld + "'");
            return;
        }
        m_WithoutClub = std::move(wanted);
    }

    const TCompleteWorld& m_World;
    std::vector<TPatchProblem>& m_Problems;
    size_t m_iNumber = 0;
    std::string m_strWhat;
    // Persons by id; nullopt means the person is removed.
    std::map<uint32_t, std::optional<CPlayer>> m_Persons;
    std::map<uint32_t, std::optional<CClub>> m_Clubs;
    // Staged referees per country, in order, with nullopt gaps for removed ones.
    std::map<int, std::vector<std::optional<CReferee>>> m_Referees;
    std::map<int, std::map<int, CStadium>> m_Stadiums;
    // Unset until a change stages a new without-club list.
    std::optional<std::vector<uint32_t>> m_WithoutClub;
    std::map<int, CCountry> m_Countries;
    // Staged clones of competition nodes by id.
    std::map<CompetitionId, std::shared_ptr<CDBCompetition>> m_Competitions;
};

}  // namespace

bool ApplyPatch(TCompleteWorld& world, const std::vector<TRecordDiff>& changes, std::vector<TPatchProblem>& problems,
                bool dryRun)
{
    // Problems may already hold entries, so only those added by this call count.
    const size_t before = problems.size();
    CPatchApplier applier(world, problems);
    for (size_t i = 0; i < changes.size(); ++i)
        applier.Stage(i + 1, changes[i]);
    if (problems.size() != before)
        return false;
    if (!dryRun)
        applier.Apply(world);
    return true;
}
