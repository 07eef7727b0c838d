/*
 * Implements the pool record, which holds a team list of up to 120 ids and up to three competition
 * ids to check. A pool builds its table-placement draws as pending instructions; CommitPool moves
 * them into the pool's instruction list in one step. DrawFromPool gives a league a two-instruction
 * list that draws from the pool. Load, Save and ExportBinary read and write the pool's own fields,
 * then hand the rest of the record to the shared base routines.
 */
#include "competitions/DBPool.h"

#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"

#include <algorithm>

CDBPool::CDBPool(CompetitionId id, CompetitionId parent) : CDBCompetition(id, parent, DB_POOL)
{
}

int CDBPool::FindTeam(uint32_t teamId) const
{
    for (int i = 0; i < m_s16TeamCount; ++i) {
        if (m_au32Team[i] == teamId)
            return i;
    }
    return -1;
}

uint32_t CDBPool::GetTeam(int position) const
{
    return position >= 0 && position < m_s16TeamCount ? m_au32Team[position] : 0;
}

bool CDBPool::AddPoolTeam(uint32_t teamId)
{
    // A negative count is refused as well as a full one, so the index below stays inside the
    // array. Ids are not checked for duplicates, so the same team can be added twice.
    if (m_s16TeamCount < 0 || m_s16TeamCount >= POOL_MAX_TEAMS)
        return false;
    m_au32Team[m_s16TeamCount++] = teamId;
    return true;
}

void CDBPool::SetReserveTeams(bool on)
{
    // Only the reserve-teams bit changes; the other sort bits are kept.
    m_u16SortMode = static_cast<uint16_t>(on ? (m_u16SortMode | POOL_RESERVE_TEAMS) : (m_u16SortMode & ~POOL_RESERVE_TEAMS));
}

bool CDBPool::AddCheck(CompetitionId id)
{
    // The fourth and later ids are refused, not overwritten.
    if (m_s16CheckCount >= POOL_MAX_CHECKS)
        return false;
    m_au32Check[m_s16CheckCount++] = id;
    return true;
}

void CDBPool::AddTable(CompetitionId league, int x, int y)
{
    CompInstruction ins;
    ins.m_iOpcode = OP_GET_TAB_X_TO_Y;
    ins.m_u32Ref = league;
    // More teams going up and down than the league holds leaves none in between.
    ins.SetByte(2, static_cast<uint32_t>(std::clamp(x, 0, 255)));
    ins.SetByte(3, static_cast<uint32_t>(std::clamp(y, 0, 255)));
    m_Pending.push_back(ins);
}

void CDBPool::AddMiddle(int a, int b, const CDBLeagueBase& league)
{
    // Takes the places between the top a and the bottom b. For example, with a = 2, b = 3 and size
    // 18 this gives X = 3 and Y = 13, which are places 3 to 15.
    AddTable(league.GetId(), a + 1, league.GetSize() - a - b);
}

void CDBPool::AddTop(int a, const CDBLeagueBase& league)
{
    AddTable(league.GetId(), 1, a);
}

void CDBPool::AddBottom(int a, const CDBLeagueBase& league)
{
    // For example, with a = 3 and size 18 this gives X = 16 and Y = 3, which are places 16, 17 and
    // 18.
    AddTable(league.GetId(), league.GetSize() - a + 1, a);
}

void CDBPool::AddChampion(int leagueIndex)
{
    // The id is built from the pool's own country, so leagueIndex counts leagues of that country.
    AddTable(MakeCompetitionId(GetCountry(), COMP_LEAGUE, leagueIndex), 1, 1);
}

void CDBPool::AddSpare()
{
    CompInstruction ins;
    ins.m_iOpcode = OP_GET_TAB_SPARE;
    m_Pending.push_back(ins);
}

bool CommitPool(CDBPool& pool)
{
    // The pending list is cleared only when the instruction list accepts it, so a refused list
    // stays pending and can be changed and committed again.
    if (!pool.SetInstructions(pool.m_Pending))
        return false;
    pool.m_Pending.clear();
    return true;
}

bool DrawFromPool(CDBLeagueBase& league, const CDBPool& pool, int offset)
{
    CompInstruction draw;
    draw.m_iOpcode = OP_GET_POOL;
    draw.m_u32Ref = pool.GetId();
    draw.SetByte(2, static_cast<uint32_t>(offset));
    draw.SetByte(3, static_cast<uint32_t>(league.GetSize()));
    // The spare entry is copied from the draw, so it keeps the pool reference and both bytes; only
    // the opcode differs.
    CompInstruction spare = draw;
    spare.m_iOpcode = OP_GET_TAB_SPARE;
    const CompInstruction list[] = {draw, spare};
    return league.SetInstructions(list);
}

bool CDBPool::Load(CKLFile& file, const TCompReadContext& ctx)
{
    int32_t ignored = 0;
    // The leading integer of the record is read and dropped.
    file.ReadInt(ignored);
    file.ReadS16(m_s16Total);
    std::string line;
    // When the sort line cannot be read, the sort mode keeps its earlier value.
    if (file.ReadText(line))
        m_u16SortMode = static_cast<uint16_t>(ParseFlags(PoolSortKeywords(), line));
    int16_t count = 0;
    file.ReadS16(count);
    // Every listed id line is read, so that a longer list does not shift the
    // fields after it; the first three are kept.
    m_s16CheckCount = 0;
    for (int i = 0; i < count; ++i) {
        line.clear();
        if (!file.ReadText(line))
            break;
        if (m_s16CheckCount < POOL_MAX_CHECKS)
            m_au32Check[m_s16CheckCount++] = TextToId(line, ctx.m_iDefaultCountry);
    }
    // Four trailing integers are skipped, matching the four zeros that Save writes.
    for (int i = 0; i < 4; ++i)
        file.ReadInt(ignored);
    return LoadBase(file, ctx);
}

void CDBPool::ExportBinary(const TCompExportContext& ctx) const
{
    CMasterWriter& w = ctx.m_writer;
    ExportHead(ctx);
    // Pools have no names in the game record either.
    const int checks = std::clamp<int>(m_s16CheckCount, 0, POOL_MAX_CHECKS);
    w.U16(static_cast<uint16_t>(m_s16Total));
    w.U16(m_u16SortMode);
    w.U16(static_cast<uint32_t>(checks));
    for (int i = 0; i < checks; ++i)
        w.U32(m_au32Check[i]);
    ExportBase(ctx);
}

bool CDBPool::Save(CKLFile& file, const TCompWriteContext& ctx) const
{
    bool ok = file.WriteS16(0);
    ok = file.WriteS16(m_s16Total) && ok;
    ok = file.WriteText(FormatEnumFlags(PoolSortKeywords(), m_u16SortMode)) && ok;
    ok = file.WriteText("; how many comps to check") && ok;
    ok = file.WriteS16(m_s16CheckCount) && ok;
    ok = file.WriteText("; which comps to check") && ok;
    // Only the ids actually held are written, even if the count field is larger.
    for (int i = 0; i < m_s16CheckCount && i < POOL_MAX_CHECKS; ++i)
        ok = file.WriteText(IdToText(m_au32Check[i], ctx.m_iCountry)) && ok;
    for (int i = 0; i < 4; ++i)
        ok = file.WriteInt(0) && ok;
    return SaveBase(file, ctx) && ok;
}
