#pragma once

#include "ui/controls/DialogB.h"

#include <array>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QTreeWidget;
class TCompleteWorld;

// Two players side by side (template 216): each side chooses a country, a club and
// a player, and shows the player's main values.
class CDlgPlayerCompare : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 216 };
    static constexpr int kValues = 16;

    CDlgPlayerCompare(const TCompleteWorld& world, int country, QWidget* parent = nullptr);

    struct TSide {
        QComboBox* m_country = nullptr;
        QComboBox* m_club = nullptr;
        QTreeWidget* m_players = nullptr;
        std::array<QLabel*, kValues> m_values{};
        std::vector<uint32_t> m_aPersons;
    };
    const TSide& Side(int i) const { return m_sides[static_cast<size_t>(i)]; }
    // Selects a player on a side by his club and id; false when not there.
    bool ShowPlayer(int side, uint32_t personId);

private:
    void FillClubs(int side);
    void FillPlayers(int side);
    void ShowValues(int side);

    const TCompleteWorld& m_world;
    std::array<TSide, 2> m_sides;
};
