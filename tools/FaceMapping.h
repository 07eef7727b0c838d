#pragma once

#include <string>
#include <vector>

class CTextList;
class TCompleteWorld;

// The face mapping against the face table "faceIDs.txt" of the language folder (a name
// and a face number per entry). A player's face is his star-head id.
struct TFaceMappingResult {
    // Uses per table entry, in table order.
    std::vector<int> m_aiUses;
};

// Counts, for every club player (national teams left out) with a face, the table entry
// of that number. With overwrite, a face the table does not list becomes 0. An empty
// table maps nothing and changes nothing.
TFaceMappingResult MapFaces(TCompleteWorld& world, const CTextList& faces, bool overwrite);
// "Face mapping statistics:" with the entries used once, never and more than once.
std::string FaceMappingReport(const CTextList& faces, const TFaceMappingResult& result);
