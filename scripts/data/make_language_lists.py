#!/usr/bin/env python3
"""Writes the Italian language folder data/install/database/ita/: the choice lists
the editors offer (stadiums, shoes, faces, kit and merchandise colours, league-system
scripts, formations, kit ids, shirt-number colours). The layouts are those of
docs/formats.md; every name here was made up for this project.

Windows-1252, CR LF; the same tables give the same bytes.

Usage: make_language_lists.py [FOLDER]   (default: data/install/database/ita)
"""

import os
import sys

# StadiumList.txt: a tagged record file without sections: the count, then per entry
# the name, a yes/no value (a stadium with a roof over every stand) and a byte (its
# size class 1..5, smallest first).
STADIUMS = [
    ("Arena del Porto", 0, 3), ("Arena Nord", 1, 4), ("Campo dei Fiori", 0, 1),
    ("Campo Sportivo Comunale", 0, 1), ("Stadio Belvedere", 0, 2), ("Stadio Borgo Antico", 0, 2),
    ("Stadio Castello", 0, 3), ("Stadio Centrale", 1, 5), ("Stadio dei Pini", 0, 2),
    ("Stadio del Lago", 0, 3), ("Stadio della Collina", 0, 2), ("Stadio della Vittoria", 1, 4),
    ("Stadio delle Rose", 0, 2), ("Stadio di Levante", 0, 3), ("Stadio di Ponente", 0, 3),
    ("Stadio Fontana", 0, 1), ("Stadio Giardino", 0, 1), ("Stadio Marittimo", 0, 3),
    ("Stadio Monte Alto", 0, 2), ("Stadio Municipale", 0, 2), ("Stadio Olimpico Nuovo", 1, 5),
    ("Stadio Parco Verde", 0, 2), ("Stadio Ponte Vecchio", 0, 3), ("Stadio Porta Sud", 0, 3),
    ("Stadio Riviera", 0, 2), ("Stadio San Giorgio", 0, 3), ("Stadio Stella Polare", 1, 4),
    ("Stadio Torre Bianca", 0, 2), ("Stadio Valle Serena", 0, 1), ("Stadio Vento del Nord", 0, 2),
]

# shoe.txt (count, then name and shoe number 1..9).
SHOES = [
    ("Nere classiche", 1), ("Nere e bianche", 2), ("Bianche", 3), ("Rosse", 4),
    ("Blu", 5), ("Argento", 6), ("Oro", 7), ("Gialle fluo", 8), ("Verdi", 9),
]

# faceIDs.txt (count, then name and face id).
FACES = [("Volto generico %d" % (k + 1), 5000 + k) for k in range(24)]

# TeamColour.txt: name, first and second kit colour (one colour: both). Entry 0 is
# "no colour".
TEAM_COLOURS = [
    ("Nessuno", 0x000000, None),
    ("Bianco", 0xFFFFFF, None), ("Nero", 0x101010, None), ("Rosso", 0xD01818, None),
    ("Rosso scuro", 0x8B0000, None), ("Granata", 0x7A1F3D, None), ("Rosa", 0xF08CB4, None),
    ("Arancione", 0xF57A00, None), ("Giallo", 0xFFD700, None), ("Oro", 0xC9A227, None),
    ("Verde chiaro", 0x7CCD5A, None), ("Verde", 0x138A36, None), ("Verde scuro", 0x0B4D22, None),
    ("Turchese", 0x20B2AA, None), ("Celeste", 0x7EC8F0, None), ("Azzurro", 0x4A9FE0, None),
    ("Blu", 0x1646B4, None), ("Blu scuro", 0x0A2A78, None), ("Blu navy", 0x0F1E4A, None),
    ("Viola", 0x6A2C9A, None), ("Marrone", 0x7B4A24, None), ("Beige", 0xD9C7A0, None),
    ("Argento", 0xBFC3C7, None), ("Grigio", 0x8A8A8A, None), ("Grigio scuro", 0x444444, None),
    ("Bianconero", 0xFFFFFF, 0x101010), ("Rossonero", 0xD01818, 0x101010),
    ("Nerazzurro", 0x1646B4, 0x101010), ("Giallorosso", 0xFFD700, 0x8B0000),
    ("Biancoceleste", 0xFFFFFF, 0x7EC8F0), ("Gialloblu", 0xFFD700, 0x1646B4),
    ("Biancorosso", 0xFFFFFF, 0xD01818), ("Rossoblu", 0xD01818, 0x1646B4),
    ("Biancoverde", 0xFFFFFF, 0x138A36), ("Giallonero", 0xFFD700, 0x101010),
]

# MerchandiseColour.txt: name and colour; entry 0 is "no colour".
MERCHANDISE_COLOURS = [
    ("Nessuno", 0x000000), ("Bianco", 0xFFFFFF), ("Nero", 0x101010), ("Rosso", 0xD01818),
    ("Granata", 0x7A1F3D), ("Arancione", 0xF57A00), ("Giallo", 0xFFD700), ("Oro", 0xC9A227),
    ("Verde", 0x138A36), ("Verde scuro", 0x0B4D22), ("Celeste", 0x7EC8F0), ("Azzurro", 0x4A9FE0),
    ("Blu", 0x1646B4), ("Blu scuro", 0x0A2A78), ("Viola", 0x6A2C9A), ("Marrone", 0x7B4A24),
    ("Argento", 0xBFC3C7), ("Grigio", 0x8A8A8A),
]

# LeagueSystem.txt: position 0 is the generic pyramid, position n names script/Lg<n>.txt.
LEAGUE_SYSTEMS = [
    "Nessuno schema (piramide generica)",
    "Due divisioni da 18, spareggio 16a contro 3a",
    "Tre divisioni da 20, 24 e 24, tre promozioni e tre retrocessioni",
    "Dieci squadre in quattro gironi, seconda divisione da 12",
]

FORMATIONS = [
    "4-4-2", "4-4-2 rombo", "4-3-3", "4-2-3-1", "4-5-1", "4-1-4-1", "4-3-1-2",
    "3-5-2", "3-4-3", "3-4-1-2", "5-3-2", "5-4-1",
]

# ClubIDs.txt (count, then kit name and kit id).
KITS = [
    ("Maglia a tinta unita", 100), ("Maglia a strisce verticali", 101),
    ("Maglia a strisce orizzontali", 102), ("Maglia a bande diagonali", 103),
    ("Maglia a quarti", 104), ("Maglia con colletto", 105), ("Maglia con fascia", 106),
    ("Maglia a scacchi", 107), ("Maglia bicolore", 108), ("Maglia con maniche a contrasto", 109),
    ("Maglia con banda centrale", 110), ("Maglia a righe sottili", 111),
]

# ShirtnumberColor.txt: the shirt-number colours 0..6; entry 0 is "no colour"
# (the game then picks one that reads on the shirt).
SHIRT_NUMBER_COLOURS = [
    ("Automatico", 0x000000), ("Bianco", 0xFFFFFF), ("Nero", 0x101010), ("Rosso", 0xD01818),
    ("Giallo", 0xFFD700), ("Blu", 0x1646B4), ("Verde", 0x138A36),
]


def hexcolour(rgb):
    return "0x%06X" % rgb


def counted_pairs(entries):
    rows = [str(len(entries))]
    for name, number in entries:
        rows += [name, str(number)]
    return rows


def files():
    out = {}
    stadium_rows = [str(len(STADIUMS))]
    for name, flag, size in STADIUMS:
        stadium_rows += [name, str(flag), str(size)]
    out["StadiumList.txt"] = stadium_rows
    out["shoe.txt"] = counted_pairs(SHOES)
    out["faceIDs.txt"] = counted_pairs(FACES)
    out["TeamColour.txt"] = [
        name + "\t" + hexcolour(first) + ("" if second is None else "\t" + hexcolour(second))
        for name, first, second in TEAM_COLOURS]
    out["MerchandiseColour.txt"] = [name + "\t" + hexcolour(c) for name, c in MERCHANDISE_COLOURS]
    out["LeagueSystem.txt"] = list(LEAGUE_SYSTEMS)
    out["formation.txt"] = list(FORMATIONS)
    out["ClubIDs.txt"] = counted_pairs(KITS)
    out["ShirtnumberColor.txt"] = [name + "\t" + hexcolour(c) for name, c in SHIRT_NUMBER_COLOURS]
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "..", "data", "install",
                                                         "database", "ita")
    # The league-system names must match the scripts that exist.
    script_dir = os.path.join(here, "..", "..", "data", "install", "script")
    for n in range(1, len(LEAGUE_SYSTEMS)):
        if not os.path.exists(os.path.join(script_dir, "Lg%d.txt" % n)):
            sys.exit("LeagueSystem.txt names Lg%d.txt, which the script folder lacks" % n)
    if len(SHIRT_NUMBER_COLOURS) != 7:
        sys.exit("shirt-number colours are 0..6")
    os.makedirs(folder, exist_ok=True)
    for name, rows in files().items():
        data = "".join(row + "\r\n" for row in rows).encode("cp1252")
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
