// The listing scripts of "Various Lists/Fixes" that look at the installation's
// files: the archive listing, the colour table and the player pictures.
#include "common/Date.h"
#include "common/Language.h"
#include "common/Text.h"
#include "persistence/QuillonBig.h"
#include "persistence/TabbedConfig.h"
#include "tools/EnumScripts.h"
#include "tools/ToolsContext.h"
#include "tools/ToolsFiles.h"
#include "world/PlayerPicture.h"
#include "world/World.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable path come back as false instead of
// throwing.
bool IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// 0: the entries of the game's data archives.
class CBigListScript : public CEnumScript {
public:
    // Fails when the install's data folder is not a directory. The error_code form turns a failing
    // check into false rather than an exception.
    bool Begin(TToolsContext& context, CReportModel&) override
    {
        m_strDataDir = InstallPath(context, "data");
        std::error_code ec;
        return fs::is_directory(m_strDataDir, ec);
    }

    void Step(TToolsContext& context, CReportModel&, const TEnumPlace&) override
    {
        // The whole archive listing is built from the folder kept by Begin and written out in one
        // piece, replacing any earlier file.
        WriteToolsFile(context, "C:\\biglist.txt", BigListText(m_strDataDir));
    }

private:
    std::string m_strDataDir;
};

// 1: the club interface colour table as a web page.
class CColorsHtmlScript : public CEnumScript {
public:
    bool Begin(TToolsContext& context, CReportModel&) override
    {
        // Fails when the colour table cannot be loaded, so Step always works on a loaded table.
        return m_colours.Load(InstallPath(context, "database\\GUIColors.txt"));
    }

    void Step(TToolsContext& context, CReportModel&, const TEnumPlace&) override
    {
        std::string html =
            "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
            "<title>Colors</title>\r\n</head>\r\n<body>\r\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\r\n"
            "<tr><th>Idx</th><th>Name</th><th>Foreground</th><th>Background</th><th>Text (prim.)</th>"
            "<th>Text (alt.)</th></tr>\r\n";
        // One table row per loaded entry, in the table's own order: the key, the escaped name,
        // then four colour cells.
        for (size_t i = 0; i < m_colours.Count(); ++i) {
            const CTabbedEntry& entry = *m_colours.EntryAt(i);
            html += StrFormat("<tr><td>%d</td><td>%s</td>", entry.Key(), Escape(entry.Text()).c_str());
            for (int column = 0; column < 4; ++column) {
                // Each of the four values is read as hexadecimal, and the mask keeps only the low
                // 24 bits. So 0xFF336699 prints as #336699, and %.6X pads 0x99 to #000099. The
                // same number is both the cell's background and its text.
                const unsigned colour = static_cast<unsigned>(entry.ValueInt(column, 16)) & 0xFFFFFFu;
                html += StrFormat("<td style=\"background-color:#%.6X\">#%.6X</td>", colour, colour);
            }
            html += "</tr>\r\n";
        }
        html += "</table>\r\n</body>\r\n</html>\r\n";
        WriteToolsFile(context, "C:\\Colors.html", html);
    }

private:
    // Only &, < and > are replaced. That is enough because the names are written as element
    // content, never inside an attribute.
    static std::string Escape(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else
                out += c;
        }
        return out;
    }

    CTabbedConfig m_colours;
};

// 2: which players have an agency photograph and which a birthday picture.
class CEmpicsUsageScript : public CEnumScript {
public:
    bool Begin(TToolsContext&, CReportModel&) override
    {
        // The tab-separated header. Its seven columns match, in order, the values that Step
        // appends for each player.
        m_text = "[Team]\t[Player]\t[EMPICS-ID]\t[EMPICFILE]\t[PICTUREFILE]\t[HAS EMP]\t[HAS PICTURE]\t[BOTH]\r\n";
        return true;
    }

    void Step(TToolsContext& context, CReportModel&, const TEnumPlace& place) override
    {
        // Every place handed to this script is expected to carry a player and a club; neither
        // pointer is checked.
        const CPlayer& p = *place.player;
        const std::string emp = StrFormat("art/picture/emp-%d.tga", p.m_iEmpicsId);
        const std::string picture = "user/picture/" + PlayerPictureName(p, context.m_strInstallDir);
        const bool hasEmp = IsFile(InstallPath(context, emp));
        const bool hasPicture = IsFile(InstallPath(context, picture));
        // The booleans are passed to %d and print as 0 or 1. BOTH is 1 only when both files exist.
        // The club name is taken in the database language.
        m_text += StrFormat("%s\t%s %s\t%d\t%s\t%s\t%d\t%d\t%d\r\n", place.club->m_aszName[GetDatabaseLanguage()],
                            p.m_szFirstName, p.m_szLastName, p.m_iEmpicsId, emp.c_str(), picture.c_str(), hasEmp,
                            hasPicture, hasEmp && hasPicture);
    }

    // The text gathered over all steps is written once, at the end.
    void End(TToolsContext& context, CReportModel&) override
    {
        WriteToolsFile(context, "C:\\List - Empics Usage.txt", m_text);
    }

private:
    std::string m_text;
};

// 3: the pictures of the art folder by the players that use them.
class CPlayerPicturesScript : public CEnumScript {
public:
    // Each call rebuilds the whole report from every person in the world. The place it is given is
    // not used.
    void Step(TToolsContext& context, CReportModel&, const TEnumPlace&) override
    {
        const std::string folder = InstallPath(context, "Art\\picture\\");
        std::error_code ec;
        // Without the art picture folder no file is written.
        if (!fs::is_directory(folder, ec))
            return;
        // Lower-case picture name -> the players whose picture it is.
        std::map<std::string, std::vector<const CPlayer*>> users;
        // Non-players are skipped. Several players can share one picture name, so each key keeps a
        // list. A non-zero agency id adds both the .tga and the .tpi name for that id.
        context.m_pWorld->Persons().ForEach([&](const CPlayer& p) {
            if (!p.IsPlayer())
                return;
            users[LowerAscii(PlayerPictureName(p, context.m_strInstallDir))].push_back(&p);
            if (p.m_iEmpicsId != 0) {
                users[StrFormat("emp-%d.tga", p.m_iEmpicsId)].push_back(&p);
                users[StrFormat("emp-%d.tpi", p.m_iEmpicsId)].push_back(&p);
            }
        });
        std::vector<std::string> files;
        // The error_code forms stop the walk at the first error and keep the files found so far.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec))
                files.push_back(it->path().filename().string());
        }
        // A plain byte-order sort, so upper-case names come before lower-case ones.
        std::sort(files.begin(), files.end());
        std::string text;
        for (const std::string& file : files) {
            // File names are lower-cased before the lookup, like the keys. The emp keys are lower
            // case already. Players whose picture file is absent do not show up at all.
            const auto found = users.find(LowerAscii(file));
            if (found == users.end()) {
                text += StrFormat("Unused picture: %s\r\n", file.c_str());
                continue;
            }
            for (const CPlayer* p : found->second)
                text += StrFormat("%s is assigned to %s %s\r\n", file.c_str(), p->m_szFirstName, p->m_szLastName);
        }
        WriteToolsFile(context, "C:\\PlayerPictures.txt", text);
    }
};

}  // namespace

// Returns nullptr for any number other than 0 to 3.
std::unique_ptr<CEnumScript> MakeListScript(int number)
{
    switch (number) {
    case 0:
        return std::make_unique<CBigListScript>();
    case 1:
        return std::make_unique<CColorsHtmlScript>();
    case 2:
        return std::make_unique<CEmpicsUsageScript>();
    case 3:
        return std::make_unique<CPlayerPicturesScript>();
    default:
        return nullptr;
    }
}
