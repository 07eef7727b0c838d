/*
 * Builds the history page of the club editor. It has three groups: the years of each title,
 * first-division figures, and match and attendance records. Each control is tied to a field of the
 * club through m_bindings, which copies club values into the controls on Load and control values
 * back on Store. Title and figure rows come from local tables, so a new row is a new table entry.
 * The constructor only lays out and binds the controls; the values appear when the parent dialog
 * calls Load.
 */
#include "ui/club/ClubPageHelpers.h"
#include "ui/club/ClubPages.h"

#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/SpinEditCtrl.h"
#include "world/ClubEditRules.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <memory>

using namespace ClubPage;

CDlgClubHist::CDlgClubHist(CClub& club, const TClubEditContext& context, CDlgClubParent* parent)
    : CClubPage(club, context, parent)
{
    auto* page = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    page->addLayout(left, 1);

    // ---- titles: each a list of years ----
    auto* titles = Group(this, "Titoli (anni separati da virgole)");
    auto* titleGrid = new QGridLayout(titles);
    struct THonour {
        int honour;
        const char* caption;
    };
    // Each honour value is cast and used as an index into m_club.m_strHonours, so every constant
    // here must lie inside that array. The table order is only the order of rows on screen.
    const THonour honours[] = {
        {HONOUR_LEAGUE, "Campionati"},
        {HONOUR_NATIONAL_CUP, "Coppe nazionali"},
        {HONOUR_SUPER_CUP, "Supercoppe"},
        {HONOUR_LEAGUE_CUP, "Coppe di lega"},
        {HONOUR_EUROPEAN_CUP, "Coppe europee"},
        {HONOUR_CHAMPIONS_LEAGUE, "Champions League"},
        {HONOUR_CLUB_WORLD_CHAMPIONSHIP, "Mondiali per club"},
        {HONOUR_WORLD_CHAMPIONSHIP, "Campionati del Mondo"},
    };
    int row = 0;
    for (const THonour& h : honours) {
        QLineEdit* years = Edit(titleGrid, row++, h.caption);
        const auto i = static_cast<size_t>(h.honour);
        // The getter gives the binding the string's characters, and the setter replaces the whole
        // string. The last argument takes the place that a char buffer's sizeof takes in the
        // record bindings below.
        m_bindings.Text(
            years, [this, i] { return m_club.m_strHonours[i].c_str(); },
            [this, i](const char* text) { m_club.m_strHonours[i] = text; }, 256);
    }
    left->addWidget(titles);

    // ---- first-division figures ----
    auto* stats = Group(this, "Statistiche 1\xB0 campionato");
    auto* statGrid = new QGridLayout(stats);
    struct TFigure {
        const char* caption;
        // A pointer to member lets one loop bind all seven int32_t figures of CClub.
        int32_t CClub::*field;
    };
    const TFigure figures[] = {
        {"Partite vinte", &CClub::m_iWins},          {"Partite pareggiate", &CClub::m_iDraws},
        {"Partite perse", &CClub::m_iLosses},        {"Prima posizione", &CClub::m_iFirstPosition},
        {"Punti", &CClub::m_iLeaguePoints},          {"Gol fatti", &CClub::m_iGoalsFor},
        {"Gol subiti", &CClub::m_iGoalsAgainst},
    };
    row = 0;
    for (const TFigure& f : figures) {
        // Two figures share a grid row: row / 2 picks the grid row and (row % 2) * 2 picks the
        // column offset. For example, "Punti" (row 4) goes to grid row 2, column 0, and "Gol
        // fatti" (row 5) goes to grid row 2, column 2.
        CSpinEditCtrl* spin = Spin(statGrid, row / 2, f.caption, 0, 999999, (row % 2) * 2);
        // The member pointer is copied out of f because the lambdas outlive the constructor, and
        // the figures table they would otherwise refer to does not.
        const auto field = f.field;
        m_bindings.Number(
            spin, [this, field] { return m_club.*field; }, [this, field](int v) { m_club.*field = v; });
        ++row;
    }
    left->addWidget(stats);

    // ---- records ----
    auto* records = Group(this, "Record");
    auto* recordGrid = new QGridLayout(records);
    recordGrid->addWidget(Label(records, "Risultato"), 0, 1);
    recordGrid->addWidget(Label(records, "Avversario"), 0, 2);
    recordGrid->addWidget(Label(records, "Anno"), 0, 3);
    const char* recordCaptions[RECORD_COUNT] = {"Record vittoria in casa", "Record sconfitta in casa",
                                                "Record vittoria in trasferta", "Record sconfitta in trasferta",
                                                "Affluenza record"};
    // One validator, owned by the page, serves every score field. It accepts up to three digits,
    // an optional ':' or '-' with spaces around it, and up to three more digits, as in "3-1" or "3
    // : 1".
    auto* scorePattern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}\\s*[:-]?\\s*\\d{0,3}")), this);
    for (int r = 0; r < RECORD_COUNT; ++r) {
        const auto k = static_cast<size_t>(r);
        const QString caption = Text(recordCaptions[r]);
        recordGrid->addWidget(new QLabel(caption, records), r + 1, 0);
        // The attendance record counts spectators; the others a score.
        QLineEdit* score = nullptr;
        CSpinEditCtrl* attendance = nullptr;
        // Exactly one of score and attendance is set for each row. Later steps test score to pick
        // the binding.
        if (r == RECORD_ATTENDANCE) {
            attendance = new CSpinEditCtrl(records);
            attendance->SetIntRange(0, 999999);
            SetAccessibleCaption(attendance, caption + Text(" - Spettatori"));
            recordGrid->addWidget(attendance, r + 1, 1);
        } else {
            score = new QLineEdit(records);
            score->setValidator(scorePattern);
            SetAccessibleCaption(score, caption + Text(" - Risultato"));
            recordGrid->addWidget(score, r + 1, 1);
        }
        auto* opponent = new QLineEdit(records);
        SetAccessibleCaption(opponent, caption + Text(" - Avversario"));
        recordGrid->addWidget(opponent, r + 1, 2);
        auto* year = new CSpinEditCtrl(records);
        year->SetIntRange(0, 2100);
        SetAccessibleCaption(year, caption + Text(" - Anno"));
        recordGrid->addWidget(year, r + 1, 3);

        if (score) {
            // The text as last loaded is shared by the load and store lambdas through a
            // shared_ptr, so both see the same value after the constructor returns.
            auto shown = std::make_shared<QString>();
            m_bindings.Add(
                [this, k, score, shown] {
                    const TClubRecord& rec = m_club.m_aRecord[k];
                    score->setText(FromWin1252(FormatRecordScore(rec.m_s8OwnGoals, rec.m_s8OpponentGoals)));
                    *shown = score->text();
                },
                [this, k, score, shown] {
                    // Text left as loaded is not parsed, so a Store right after a Load never
                    // rewrites the goals by parsing their own formatting.
                    if (score->text() == *shown)
                        return;
                    // A score that does not read as two numbers leaves the record as it was.
                    if (const auto goals = ParseRecordScore(ToWin1252Lossy(score->text()))) {
                        // Goals are kept as signed 8-bit values in the record.
                        m_club.m_aRecord[k].m_s8OwnGoals = static_cast<int8_t>(goals->first);
                        m_club.m_aRecord[k].m_s8OpponentGoals = static_cast<int8_t>(goals->second);
                    }
                });
        } else {
            m_bindings.Number(
                attendance, [this, k] { return m_club.m_aRecord[k].m_iAttendance; },
                [this, k](int v) { m_club.m_aRecord[k].m_iAttendance = v; });
        }
        // The getter yields the record's char array itself, together with its sizeof. No separate
        // setter is passed for the opponent.
        m_bindings.Text(opponent, [this, k] { return m_club.m_aRecord[k].m_szOpponent; },
                        sizeof m_club.m_aRecord[k].m_szOpponent);
        // The year is an int16_t in the record. It is widened for the spin and narrowed on store,
        // and the spin's range of 0 to 2100 fits it.
        m_bindings.Number(
            year, [this, k] { return static_cast<int>(m_club.m_aRecord[k].m_s16Year); },
            [this, k](int v) { m_club.m_aRecord[k].m_s16Year = static_cast<int16_t>(v); });
    }
    left->addWidget(records);
    left->addStretch(1);
}
