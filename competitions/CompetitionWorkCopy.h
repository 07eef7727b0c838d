#pragma once

#include "competitions/CompetitionRegistry.h"

// A country's competition nodes copied into a registry of their own, together with
// the instruction pool and the cup allocations they use. An editor changes the copy
// freely; the caller puts the result in place as one step of the history, or drops
// it, so that Cancel of the window around the editor leaves the world as it was.
class CCountryCompetitionCopy {
public:
    CCountryCompetitionCopy(const CCompetitionRegistry& from, int country);

    CCompetitionRegistry& Registry() { return m_Registry; }
    const CCompetitionRegistry& Registry() const { return m_Registry; }
    int Country() const { return m_iCountry; }

    // Whether the copy differs from the country's nodes in to.
    bool Differs(const CCompetitionRegistry& to) const;
    // Makes the country's nodes in to equal to the copy: changed and new nodes are
    // put in, nodes the copy no longer has are erased; the instruction pool follows
    // the copy's when it grew. False when nothing differed.
    bool ApplyTo(CCompetitionRegistry& to) const;

private:
    CCompetitionRegistry m_Registry;
    int m_iCountry = 0;
};
