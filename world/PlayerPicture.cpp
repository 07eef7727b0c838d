/*
 * Builds the file names and paths under which a player's photograph is looked for.
 * RawPlayerPictureName forms a name from the picture name or the person's names, plus the birth
 * date. PlayerPictureName keeps that name when user/picture/ holds such a file, and otherwise
 * passes it through PlainPictureName. PlayerPictureCandidates turns the result, or the agency id,
 * into a path for each index. The plain-letter table is built once, at compile time.
 */
#include "world/PlayerPicture.h"

#include "common/Date.h"
#include "common/FileUtil.h"
#include "common/Text.h"
#include "world/Player.h"

#include <array>
#include <filesystem>

namespace {

// The plain form of every Windows-1252 character: itself, except the letters below.
constexpr std::array<char, 256> MakePlainTable()
{
    // Starts as the identity mapping, so every byte not named below maps to itself.
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<size_t>(c)] = static_cast<char>(c);
    const auto range = [&t](int from, int to, char base) {
        for (int c = from; c <= to; ++c)
            t[static_cast<size_t>(c)] = base;
    };
    range(192, 197, 'A');
    range(199, 199, 'C');
    range(200, 203, 'E');
    range(204, 207, 'I');
    range(210, 214, 'O');
    range(216, 216, 'O');
    range(217, 220, 'U');
    range(224, 230, 'a');
    range(231, 231, 'c');
    range(232, 235, 'e');
    range(236, 239, 'i');
    range(242, 246, 'o');
    range(248, 248, 'o');
    range(249, 252, 'u');
    // Letters the game's names also use.
    range(0x8A, 0x8A, 'S');  // S caron
    range(0x8C, 0x8C, 'O');  // OE
    range(0x8E, 0x8E, 'Z');  // Z caron
    range(0x9A, 0x9A, 's');
    range(0x9C, 0x9C, 'o');
    range(0x9E, 0x9E, 'z');
    range(0x9F, 0x9F, 'Y');
    range(198, 198, 'A');  // AE
    range(208, 208, 'D');
    range(209, 209, 'N');
    range(221, 221, 'Y');
    range(222, 222, 'T');
    range(223, 223, 's');
    range(240, 240, 'd');
    range(241, 241, 'n');
    range(253, 253, 'y');
    range(254, 254, 't');
    range(255, 255, 'y');
    return t;
}

constexpr std::array<char, 256> kPlain = MakePlainTable();

// A birth date of 0 gives day, month and year 0 instead of being split, so an unknown date prints
// as zeros.
void BirthDay(const CPlayer& player, int& year, int& month, int& day)
{
    year = month = day = 0;
    if (player.m_BirthDate != 0)
        SplitDayNumber(player.m_BirthDate, year, month, day);
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string PlainPictureName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        if (ch == ' ')
            continue;
        // The cast stops bytes above 127 from indexing the table with a negative value.
        out += kPlain[static_cast<unsigned char>(ch)];
    }
    return out;
}

std::string RawPlayerPictureName(const CPlayer& player, std::string_view pictureName)
{
    int year = 0, month = 0, day = 0;
    BirthDay(player, year, month, day);
    // Only the picture-name form prints the year with four digits. With a zero birth date that
    // name ends in 00000000.tga, while the name form ends in 000000.tga.
    if (!pictureName.empty())
        return StrFormat("%.*s%02d%02d%04d.tga", static_cast<int>(pictureName.size()), pictureName.data(), day, month,
                         year);
    const char* first = player.m_szFirstName;
    const char c1 = first[0] ? first[0] : ' ';
    // The second character is read only when the first exists, so a one-letter first name is never
    // read past its terminator. For example, "Smith" with first name "A" gives "SmithA " before
    // the date.
    const char c2 = first[0] && first[1] ? first[1] : ' ';
    return StrFormat("%s%c%c%02d%02d%02d.tga", player.m_szLastName, c1, c2, day, month, year);
}

std::string PlayerPictureName(const CPlayer& player, const std::string& installDir, std::string_view pictureName)
{
    const std::string name = RawPlayerPictureName(player, pictureName);
    // Only user/picture/ is checked here; candidate 1 then searches art/picture/ with whichever
    // name this returns.
    if (IsFile(ResolvePathNoCase(installDir + "/user/picture/" + name)))
        return name;
    return PlainPictureName(name);
}

std::string PlayerPictureCandidates(const CPlayer& player, const std::string& installDir,
                                    std::string_view pictureName, int index)
{
    switch (index) {
    case 0:
        return ResolvePathNoCase(installDir + "/user/picture/" + PlayerPictureName(player, installDir, pictureName));
    case 1:
        return ResolvePathNoCase(installDir + "/art/picture/" + PlayerPictureName(player, installDir, pictureName));
    case 2:
    case 3:
        // Indices 2 and 3 differ only in extension. A zero agency id gives an empty path, as does
        // any index outside 0..3.
        if (player.m_iEmpicsId == 0)
            return {};
        return ResolvePathNoCase(installDir + StrFormat("/art/picture/emp-%d.%s", player.m_iEmpicsId,
                                                        index == 2 ? "tga" : "tpi"));
    default:
        return {};
    }
}
