#pragma once

#include <QComboBox>

#include <cstdint>
#include <memory>
#include <vector>

class CTabbedConfig;
class CTextList;

// A combo box of colours: each item shows a swatch of one or two colours and the
// colour's name, and carries the key or row of its colour table entry.
class CSelectColour : public QComboBox {
    Q_OBJECT
public:
    // Colours as the platform keeps them: 0x00BBGGRR.
    struct Record {
        uint32_t m_uIndex = 0;
        uint32_t m_uColour1 = 0;
        uint32_t m_uColour2 = 0;
        uint32_t m_uKind = 0;  // 0 one colour, 1 two colours
    };

    explicit CSelectColour(QWidget* parent = nullptr);
    ~CSelectColour() override;

    // One item per entry of a team colour list (the row is the index), selecting
    // the entry whose index is select.
    void FillFromTeamColours(const CTextList& list, int select);
    // One item per entry of the table (the key is the index), showing value column
    // firstColumn, or two colours when secondColumn >= 0; selects the key select.
    void FillFromTable(const CTabbedConfig& table, int firstColumn, int secondColumn, int select);

    int AddColourItem(const QString& name, const Record& record);
    void ClearItems();
    // Null for a position without an item.
    const Record* ItemRecord(int position) const;
    // The index of an item's entry (-1 for no item), and writing it.
    int ItemIndex(int position) const;
    bool SetItemIndex(int position, uint32_t index);
    // Selects the item whose entry has that index; false when none has.
    bool SelectIndex(uint32_t index);

    // 0xRRGGBB as stored in colour tables to 0x00BBGGRR, and to a QColor.
    static uint32_t ToPlatformColour(uint32_t rgb);
    static QColor PlatformToQColor(uint32_t bgr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::unique_ptr<Record>> m_records;
};
