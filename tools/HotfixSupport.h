#pragma once

#include "common/CountrySlots.h"
#include "report/ReportModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CClub;
class CCountry;
class CPlayer;
class TCompleteWorld;

// A report category that is added only when the first entry goes into it, so that
// countries and clubs without findings leave no empty categories behind.
class CLazyCategory {
public:
    CLazyCategory(CReportModel& report, CLazyCategory* parent, std::string title)
        : m_report(report), m_pParent(parent), m_strTitle(std::move(title))
    {
    }
    ReportHandle Get()
    {
        if (m_handle == 0)
            m_handle = m_report.AddCategory(m_pParent ? m_pParent->Get() : 0, m_strTitle);
        return m_handle;
    }
    ReportHandle Add(int type, const std::string& title, const std::string& description)
    {
        return m_report.AddEntry(Get(), type, title, description);
    }

private:
    CReportModel& m_report;
    CLazyCategory* m_pParent;
    std::string m_strTitle;
    ReportHandle m_handle = 0;
};

// Names in the current database language.
std::string CountryName(const CCountry& country);
std::string ClubName(const CClub& club);
// "First Last".
std::string PlayerName(const CPlayer& player);
// The text with its ASCII letters in lower case, for names that compare without
// regard to case.
std::string LowerAscii(std::string_view text);
// A whole decimal number, blanks around it allowed; false for anything else, so
// that a damaged line of a hotfix file changes nothing.
bool ParseHotfixNumber(std::string_view text, int32_t& value);
// "dd.mm.yyyy"; "-" for no date.
std::string HotfixDateText(int32_t dayNumber);

// The country slots a walk covers; CountrySlots() for the whole world.
using TCountrySlots = decltype(CountrySlots());

// Every club (the national team included) of the slots, in club-id order.
void ForEachClub(TCompleteWorld& world, TCountrySlots slots, const std::function<void(CCountry&, CClub&)>& visit);
// Every member of a club whose person exists; players only when playersOnly.
void ForEachMember(TCompleteWorld& world, const CClub& club, bool playersOnly,
                   const std::function<void(CPlayer&)>& visit);
// ForEachClub with a lazy category per country (titled with its name) for the
// entries about its clubs.
void ForEachClubByCountry(CReportModel& report, TCompleteWorld& world, TCountrySlots slots,
                          const std::function<void(CCountry&, CClub&, CLazyCategory&)>& visit);
// Every player of those clubs, with the lazy category of his club below that of
// its country.
void ForEachPlayerByClub(CReportModel& report, TCompleteWorld& world, TCountrySlots slots,
                         const std::function<void(CPlayer&, CLazyCategory& club)>& visit);
