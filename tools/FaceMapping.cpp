/*
 * Counts how many club players' star-head ids point at each entry of a face table, can zero ids
 * the table lacks, and turns those counts into a text report. MapFaces fills one counter per table
 * entry. FaceMappingReport reads only that vector and takes each entry's name from the table by
 * the same index, so both calls need the same table.
 */
#include "tools/FaceMapping.h"

#include "common/Text.h"
#include "persistence/TextLists.h"
#include "tools/AdminToolEffects.h"
#include "tools/HotfixSupport.h"
#include "world/World.h"

TFaceMappingResult MapFaces(TCompleteWorld& world, const CTextList& faces, bool overwrite)
{
    TFaceMappingResult result;
    // The counters are sized before the empty check, so the vector always has as many counters as
    // the table has entries.
    result.m_aiUses.assign(faces.Count(), 0);
    if (faces.Count() == 0)
        return result;
    ForEachWorldClub(world, false, [&](CClub& club) {
        ForEachMember(world, club, true, [&](CPlayer& p) {
            if (p.m_iStarheadId == 0)
                return;
            const int entry = faces.FindNumber(p.m_iStarheadId);
            // A negative index means the number is not in the table. For example, two players with
            // entry 3's number leave m_aiUses[3] at 2, which the report lists as overmapped.
            if (entry >= 0)
                ++result.m_aiUses[static_cast<size_t>(entry)];
            else if (overwrite)
                p.m_iStarheadId = 0;
        });
    });
    return result;
}

std::string FaceMappingReport(const CTextList& faces, const TFaceMappingResult& result)
{
    int once = 0;
    int never = 0;
    int more = 0;
    for (int uses : result.m_aiUses) {
        once += uses == 1;
        never += uses == 0;
        more += uses > 1;
    }
    std::string text = "Face mapping statistics:\r\n";
    text += StrFormat("Successful: %i:\r\n", once);
    text += StrFormat("Unmapped: %i:\r\n", never);
    text += StrFormat("Overmapped: %i\r\n\r\n", more);
    text += "Unmapped:\r\n";
    for (size_t i = 0; i < result.m_aiUses.size(); ++i)
        if (result.m_aiUses[i] == 0)
            text += StrFormat("%s\r\n", faces.Name(i).c_str());
    text += "\r\nOvermapped:\r\n";
    for (size_t i = 0; i < result.m_aiUses.size(); ++i)
        if (result.m_aiUses[i] > 1)
            text += StrFormat("%s (%i)\r\n", faces.Name(i).c_str(), result.m_aiUses[i]);
    return text;
}
