#pragma once

#include "common/FileSet.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/Scripts.h"
#include "common/LoadReport.h"
#include "world/Country.h"
#include "world/PersonRegister.h"
#include "world/Rules.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

class IUserPrompt;
class IProgressSink;
class CKLFile;

// The five-year values of every country slot, indexed 1..6 as in the country record.
using TAssessmentValues = std::array<std::array<uint16_t, 7>, COUNTRY_COUNT>;

// The whole world in memory: 207 country slots (0 the international level), the
// person register, the players without a club and the international rules.
class TCompleteWorld : public IPersonContext {
public:
    // Slots cleared and numbered; slot 0 carries the international placeholder
    // names. Messages go to prompt (none: nobody is told).
    explicit TCompleteWorld(IUserPrompt* prompt = nullptr);
    // Frees everything, unless the process leaves its memory at exit (ExitMemory.h).
    ~TCompleteWorld() override;
    TCompleteWorld(const TCompleteWorld&) = delete;
    TCompleteWorld& operator=(const TCompleteWorld&) = delete;

    // Any index outside 0..206 gives slot 0.
    CCountry& Country(int index);
    const CCountry& Country(int index) const;
    CPersonRegister& Persons() { return m_Persons; }
    CCompetitionRegistry& Competitions() { return m_Competitions; }
    const CPersonRegister& Persons() const { return m_Persons; }
    const CCompetitionRegistry& Competitions() const { return m_Competitions; }
    TClubContext ClubContext();

    // ---- what the person records ask of the world ---------------------------------------
    uint8_t CountryFirstLanguage(int country) const override;
    bool ClubExists(uint32_t clubId) const override;
    bool PersonExists(uint32_t personId) const override;
    uint32_t TranslateClubForSave(uint32_t clubId) const override;

    // ---- the database directory --------------------------------------------------------
    // Names and fixed attributes of the countries from "countries.sav" in dir.
    // False (and message 234) when the file is missing or its header is bad.
    bool ReadCountriesFile(const std::string& dir);
    // Reads a database directory: the country files, the cross-references and
    // repairs, Rules.sav, Without.sav, then Assessment.sav. Returns whether the
    // assessment table could be read; every unreadable file is reported once.
    bool Load(const std::string& dir);
    // Writes every country file, Rules.sav and Without.sav into the database
    // directory (or into dir when given), and Assessment.sav when reading the one
    // there would not give the world's five-year values (an unchanged world leaves
    // it alone); all or nothing: the old files are replaced only when every file was
    // written completely. Failures are collected and reported once (798, followed by
    // each file and its reason).
    bool Save(IProgressSink* progress = nullptr, const std::string& dir = std::string());
    // Country files the last load could read.
    int LoadedCountryFiles() const { return m_iLoadedCountryFiles; }
    // The files a save into dir (the database directory when empty) replaces.
    std::vector<std::string> SavedFiles(const std::string& dir = std::string()) const;
    // The country file of country index in the database directory.
    std::string SavedFileOfCountry(int index) const;
    // Files that failed in the last save, with the reason.
    const std::vector<TFileError>& SaveErrors() const { return m_aSaveErrors; }

    bool ReadRules(const std::string& path);
    bool WriteRules(const std::string& path) const;
    bool ReadWithout(const std::string& path);
    bool WriteWithout(const std::string& path) const;
    // The five-year assessment table of the European countries.
    bool ReadAssessment(const std::string& path);
    bool WriteAssessment(const std::string& path) const;
    TAssessmentValues AssessmentValues() const;
    void SetAssessmentValues(const TAssessmentValues& values);
    // Reads a table over values: each row sets its country's six values, other
    // countries keep theirs. False when the file cannot be read or is empty.
    static bool ReadAssessmentValues(const std::string& path, TAssessmentValues& values);
    // The table's bytes for these values, with the world's country names.
    std::string AssessmentText(const TAssessmentValues& values) const;
    bool WriteAssessmentValues(const std::string& path, const TAssessmentValues& values) const;

    // Message 234 with the path as the program shows it; the load report keeps the
    // reason (when given) too.
    void ReportUnreadableFile(const std::string& path, const std::string& reason = std::string());

    // ---- what the load could not take as it stood ---------------------------------------
    CLoadReport& LoadReport() { return m_LoadReport; }
    const CLoadReport& LoadReport() const { return m_LoadReport; }
    // The country file (1..206) could not be read at all: the country is what
    // countries.sav alone gave.
    bool CountryUnread(int index) const;
    // Files of the database folder that a save would replace with what the load made
    // of damaged input: the files the report names, every country file when
    // countries.sav was not read as it stood, and the files of countries with cups
    // when the allocation file was not. Files not read at all are not among them
    // (a save leaves those out, see below).
    std::vector<std::string> DamagedFiles() const;
    // What a save may write besides the intact files. A file that could not be
    // read at all is written only when its country is in m_setWriteUnread.
    struct TSaveConsent {
        bool m_bReplaceDamaged = false;
        std::set<int> m_setWriteUnread;
    };
    TSaveConsent m_SaveConsent;
    // The files a save into dir (the database folder when empty) leaves out, each
    // with the reason.
    std::vector<std::pair<std::string, std::string>> LeftOutFiles(const std::string& dir = std::string()) const;

    // ---- data -------------------------------------------------------------------------------
    std::string m_strDatabaseDir = "database";
    // The installation's script folder; when set, a load rebuilds the cup allocation
    // table from it before reading the country files.
    std::string m_strScriptDir;
    // Match dates of the international competitions, marked by their scripts.
    TInternationalDayKinds m_InternationalDays;
    // The main window's navigation, kept with the world while it runs.
    int m_iCurrentContinent = 0;
    int m_iCurrentCountry = 0;
    std::vector<uint32_t> m_aWithoutClub;
    TRulesBlock m_Rules;
    // Whether the corrupt-club-name warning is still wanted in this session.
    bool m_bWarnCorruptNames = true;
    IUserPrompt* m_pPrompt = nullptr;

private:
    void ClearCountry(int index);
    std::string PathIn(const std::string& dir, const std::string& name) const;

    std::array<CCountry, COUNTRY_COUNT> m_aCountries;
    std::array<const CCountry*, COUNTRY_COUNT> m_apCountries{};
    CPersonRegister m_Persons;
    CCompetitionRegistry m_Competitions;
    bool SameAsDatabaseDir(const std::string& dir) const;
    void TellUnreadable(const std::string& path) const;
    bool WriteWithout(CKLFile& file) const;
    // Every file a save into dir may write: Country1..206.sav, Rules.sav, Without.sav
    // and Assessment.sav, in that order.
    std::vector<std::string> FilesOfSave(const std::string& dir) const;
    // The rules block with its club references numbered as the save numbers clubs.
    TRulesBlock RulesForSave() const;

    std::vector<TFileError> m_aSaveErrors;
    int m_iLoadedCountryFiles = 0;
    CLoadReport m_LoadReport;
    // Countries (1..206), Rules.sav (index 0) and Without.sav (index 207) whose file
    // could not be read at all in the last load.
    std::array<bool, COUNTRY_COUNT + 1> m_abUnread{};
    // Assessment.sav was there at the last load but could not be read.
    bool m_bAssessmentUnread = false;
    std::string m_strCountriesFile;
    std::string m_strCupAllocFile;
};
