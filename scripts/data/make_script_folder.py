#!/usr/bin/env python3
"""Writes the script folder of the bundled installation (data/install/script):
the cup allocation table CupAlloc.txt, the international competitions
(EuropeanCup.txt, SouthAmCup.txt, QualiEC.txt, WC.txt) and the league-system
scripts Lg1.txt .. Lg3.txt.

All files are tagged record files with CR LF line ends, read by the editor with
the oldest record layouts (short-name lists, old round order, a level in the
base record). Days count from the first Saturday on or after 1 July of the
season's first year (season 0: 2006/07, season 1: 2007/08); rounds may use days
365 and later for dates in the following calendar year of a two-year campaign.

Run from the repository root: python3 scripts/data/make_script_folder.py
"""

import datetime
import os

OUT = os.path.join("data", "install", "script")

SEASON_START = [datetime.date(2006, 7, 1), datetime.date(2007, 7, 7)]


def day(season, y, m, d):
    """Day index of a date in a season's calendar."""
    n = (datetime.date(y, m, d) - SEASON_START[season]).days
    assert 0 < n <= 734, (season, y, m, d, n)
    return n


def s0(y, m, d):
    return day(0, y, m, d)


def s1(y, m, d):
    return day(1, y, m, d)


def quoted(names):
    return ",".join('"%s"' % n for n in names)


def five(it, en, fr, es, de=None):
    """Five names in database order: German, English, French, Spanish, Italian."""
    return [de or en, en, fr, es, it]


def short(names):
    return [n[:16] for n in names]


def id_text(country, type_kw, index):
    return "{ %d, %s, %d }" % (country, type_kw, index)


def id_list(ids):
    return ",".join(ids) if ids else "0"


class Out:
    def __init__(self):
        self.lines = []

    def add(self, *lines):
        self.lines.extend(str(x) for x in lines)

    def section(self, tag, body):
        self.add("%INDEX%" + tag)
        self.lines.extend(body)
        self.add("%INDEXEND%" + tag)

    def write(self, name):
        path = os.path.join(OUT, name)
        with open(path, "wb") as f:
            f.write(("\r\n".join(self.lines) + "\r\n").encode("cp1252"))


def base(level=-1, feeders=(), following=(), instructions=(), subs=3):
    lines = [subs, level, id_list(list(feeders)), id_list(list(following)), len(instructions)]
    for ins in instructions:
        lines.extend(ins)
    return [str(x) for x in lines]


def league(id_, names, size, rounds, days0, days1, level=-1, rel="REL_RULE_0", feeders=(),
           following=(), instructions=(), attendance=10, transfer=100, money=(0, 0, 0, 0)):
    count = rounds * (size + (size & 1) - 1)
    assert len(days0) in (0, count) and len(days1) in (0, count), (id_, count, len(days0), len(days1))

    def matchdays(days):
        return ",".join(str(d) for d in days) if days else ",".join(["0"] * count)

    lines = ["DB_LEAGUE", id_, quoted(names), quoted(short(names)), size, 255 if level < 0 else level,
             rel, 0, rounds, "ROUND_GROUP1", attendance, transfer, ";",
             "%INDEX%MATCHDAYS", matchdays(days0), "%INDEXEND%MATCHDAYS",
             "%INDEX%MATCHDAYS2", matchdays(days1), "%INDEXEND%MATCHDAYS2",
             ";"] + list(money) + [3, -1, 65535]
    return [str(x) for x in lines] + base(level, feeders, following, instructions)


def round_(id_, names, code, legs0, legs1, flags, value=0, feeders=(), following=(), instructions=(),
           money=(0, 0, 0, 0)):
    first0, second0 = (list(legs0) + [0, 0])[:2]
    first1, second1 = (list(legs1) + [0, 0])[:2]
    lines = ["; --------------------------------------", "DB_ROUND", id_, quoted(names), quoted(short(names)),
             value, code, first0, first1, flags, second0, second1, "0"] + list(money)
    return [str(x) for x in lines] + base(-1, feeders, following, instructions)


def cup(id_, names, alloc, days0=(), days1=(), round_money=(), level=-1, feeders=(), following=()):
    lines = ["DB_CUP", id_, quoted(names), quoted(short(names)), alloc]
    if days0:
        lines += ["%INDEX%MATCHDAYS", ",".join(str(d) for d in days0), "%INDEXEND%MATCHDAYS"]
    if days1:
        lines += ["%INDEX%MATCHDAYS2", ",".join(str(d) for d in days1), "%INDEXEND%MATCHDAYS2"]
    for slot in round_money:
        lines += list(slot)
    return [str(x) for x in lines] + base(level, feeders, following, [])


def pool(id_, total, sort, instructions, level):
    lines = ["DB_POOL", id_, 0, total, sort, "; how many comps to check", 0, "; which comps to check",
             0, 0, 0, 0]
    return [str(x) for x in lines] + base(level, (), (), instructions)


# ---- instructions -------------------------------------------------------------------------

def ins_id(country, type_kw, index):
    return "{%d, %s, %d}" % (country, type_kw, index)


def get_tab(ref, first, count):
    return ["GET_TAB_X_TO_Y, " + ref, first, count]


def get_pool(ref, offset, count):
    return ["GET_POOL, " + ref, offset, count]


def get_level(level, first, count, op="GET_TAB_LEVEL_X_TO_Y"):
    return [op, level, first, count]


def winner(ref):
    return ["GET_WINNER, " + ref]


def loser(ref):
    return ["GET_LOSER, " + ref]


def champ(ref):
    return ["GET_CHAMP, " + ref]


def uefa_tab(rank, position, count):
    return ["GET_UEFA5_TAB, %d, %d, %d" % (rank, position, count)]


# ---- CupAlloc.txt -------------------------------------------------------------------------

KO = "BEG_WITH_1_LEG, BEG_WITH_EXTRA_TIME, BEG_WITH_PENALTY"
KO2 = "BEG_WITH_2_LEG, BEG_WITH_EXTRA_TIME, BEG_WITH_PENALTY"
REPLAY = "BEG_WITH_REPLAY, BEG_WITH_EXTRA_TIME, BEG_WITH_PENALTY"


def rounds_of(*rounds):
    """Round lines; the first carries the number of rounds as its second number."""
    out = []
    for i, (teams, code, flags) in enumerate(rounds):
        out.append("{%d, %d, 0, 0, 0, 0, %s, %s}" % (teams, len(rounds) if i == 0 else 0, code, flags))
    return out


def write_cup_alloc():
    allocs = {}

    # National cups of several sizes.
    allocs[1] = ("FA", " ID_FACUP_GERMANY", 0,
                 rounds_of((64, "ROUND_1", KO), (32, "ROUND_2", KO), (16, "ROUND_LAST_16", KO),
                           (8, "ROUND_QUARTERFINAL", KO), (4, "ROUND_SEMIFINAL", KO), (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 18), get_level(1, 1, 18), get_level(2, 1, 20), get_level(3, 1, 8)])
    allocs[2] = ("FA", " ID_FACUP_ENGLAND", 0,
                 rounds_of((128, "ROUND_1", REPLAY), (64, "ROUND_2", REPLAY), (32, "ROUND_3", REPLAY),
                           (16, "ROUND_4", REPLAY), (8, "ROUND_5", REPLAY), (8, "ROUND_QUARTERFINAL", REPLAY),
                           (4, "ROUND_SEMIFINAL", KO), (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 20), get_level(1, 1, 24), get_level(2, 1, 24), get_level(3, 1, 24),
                  get_level(4, 1, 22), ["GET_CC_SPARE"]])
    allocs[3] = ("FA", " ID_FACUP_ITALY", 0,
                 rounds_of((32, "ROUND_1", KO), (16, "ROUND_LAST_16", KO2), (8, "ROUND_QUARTERFINAL", KO2),
                           (4, "ROUND_SEMIFINAL", KO2), (2, "ROUND_FINAL", KO2)),
                 [get_level(0, 1, 20), get_level(1, 1, 12)])
    allocs[4] = ("FA", " ID_FACUP_SPAIN", 0,
                 rounds_of((64, "ROUND_1", KO), (32, "ROUND_2", KO), (32, "ROUND_3", KO2),
                           (16, "ROUND_LAST_16", KO2), (8, "ROUND_QUARTERFINAL", KO2), (4, "ROUND_SEMIFINAL", KO2),
                           (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 20), get_level(1, 1, 22), get_level(2, 1, 22)])
    allocs[5] = ("FA", " ID_FACUP_FRANCE", 0,
                 rounds_of((64, "ROUND_1", KO), (32, "ROUND_2", KO), (16, "ROUND_LAST_16", KO),
                           (8, "ROUND_QUARTERFINAL", KO), (4, "ROUND_SEMIFINAL", KO), (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 20), get_level(1, 1, 20), get_level(2, 1, 20), get_level(3, 1, 4)])
    allocs[6] = ("FA", "Coppa nazionale (16 squadre)", 0,
                 rounds_of((16, "ROUND_LAST_16", KO), (8, "ROUND_QUARTERFINAL", KO), (4, "ROUND_SEMIFINAL", KO2),
                           (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 10), get_level(1, 1, 6)])
    allocs[7] = ("FA", " ID_FACUP_SCOTLAND", 0,
                 rounds_of((32, "ROUND_3", REPLAY), (16, "ROUND_4", REPLAY), (8, "ROUND_QUARTERFINAL", REPLAY),
                           (4, "ROUND_SEMIFINAL", KO), (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 12), get_level(1, 1, 10), get_level(2, 1, 10)])

    # League cups.
    allocs[8] = ("LEAGUE", " ID_LEAGUECUP_ENGLAND", 0,
                 rounds_of((72, "ROUND_1", KO), (48, "ROUND_2", KO), (32, "ROUND_3", KO), (16, "ROUND_4", KO),
                           (8, "ROUND_QUARTERFINAL", KO), (4, "ROUND_SEMIFINAL", KO2), (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 20), get_level(1, 1, 24), get_level(2, 1, 24), get_level(3, 1, 24)])
    allocs[9] = ("LEAGUE", " ID_LEAGUE_FRANCE", 0,
                 rounds_of((32, "ROUND_1", KO), (16, "ROUND_LAST_16", KO), (8, "ROUND_QUARTERFINAL", KO),
                           (4, "ROUND_SEMIFINAL", KO), (2, "ROUND_FINAL", KO)),
                 [get_level(0, 1, 20), get_level(1, 1, 12)])
    allocs[10] = ("LEAGUE", " ID_LEAGUECUP_SCOTLAND", 0,
                  rounds_of((32, "ROUND_1", KO), (16, "ROUND_2", KO), (8, "ROUND_QUARTERFINAL", KO),
                            (4, "ROUND_SEMIFINAL", KO), (2, "ROUND_FINAL", KO)),
                  [get_level(0, 1, 12), get_level(1, 1, 10), get_level(2, 1, 10)])

    # Super cups: one match, or home and away.
    allocs[11] = ("SUPERCUP", " ID_SUPERCUP1", 0, rounds_of((2, "ROUND_FINAL", KO)),
                  [champ(ins_id(-1, "LEAGUE", 0)), winner(ins_id(-1, "FA_CUP", 0))])
    allocs[12] = ("SUPERCUP", " ID_SUPERCUP2", 0, rounds_of((2, "ROUND_FINAL", KO2)),
                  [champ(ins_id(-1, "LEAGUE", 0)), winner(ins_id(-1, "FA_CUP", 0))])

    # Relegation play-offs: promotion play-offs inside one level, and play-offs
    # between the last safe places of a level and the best of the level below
    # (-1 is the cup's own level, -2 the level below it).
    allocs[13] = ("RELEGATION", " ID_REL_ENGLAND1", 0,
                  rounds_of((4, "ROUND_SEMIFINAL", KO2), (2, "ROUND_FINAL", KO)),
                  [get_level(-2, 3, 4)])
    allocs[14] = ("RELEGATION", "Spareggio 16a contro 3a", 0,
                  rounds_of((2, "ROUND_FINAL", KO2)),
                  [get_level(-1, 16, 1), get_level(-2, 3, 1)])
    allocs[15] = ("RELEGATION", "Spareggio 18a contro 3a", 0,
                  rounds_of((2, "ROUND_FINAL", KO2)),
                  [get_level(-1, 18, 1), get_level(-2, 3, 1)])
    allocs[16] = ("RELEGATION", "Spareggi 3a-6a", 0,
                  rounds_of((4, "ROUND_SEMIFINAL", KO2), (2, "ROUND_FINAL", KO2)),
                  [get_level(-2, 3, 4)])

    out = Out()
    out.add("; cup types: kind, name (a leading blank and ID_... names a text of the editor),")
    out.add("; a byte for the game, the round lines {teams, rounds, 0, 0, 0, 0, ROUND_..., BEG_...}")
    out.add("; and the team instructions")
    out.add(max(allocs) + 1)
    for n in sorted(allocs):
        kind, name, byte, rounds, instructions = allocs[n]
        body = [kind, name, str(byte), str(len(rounds))] + rounds + [str(len(instructions))]
        for ins in instructions:
            body.extend(str(x) for x in ins)
        out.section("CUP%d" % n, body)
    out.write("CupAlloc.txt")


# ---- EuropeanCup.txt ----------------------------------------------------------------------

CL = "CHAMPIONSLEAGUE"
UC = "UEFA_CUP"
I = 250  # the international level


def iid(type_kw, index):
    return id_text(-1, type_kw, index)


def rid(type_kw, index):
    return ins_id(-1, type_kw, index)


def both(pairs):
    """Legs of season 0 and season 1 from (month, day) pairs of the season's years."""
    legs0, legs1 = [], []
    for (m, d) in pairs:
        y0 = 2006 if m >= 7 else 2007
        legs0.append(s0(y0, m, d))
        legs1.append(s1(y0 + 1, m, d))
    return legs0, legs1


GROUPS = "ABCDEFGH"


def write_european_cup():
    out = Out()
    sections = []

    # Champions' competition: three qualifying rounds, eight groups, knock-out.
    q = [("ROUND_QUALI", [(7, 11), (7, 18)], [uefa_tab(40, 1, 1), uefa_tab(30, 1, 1)]),
         ("ROUND_QUALI2", [(7, 25), (8, 1)], [winner(rid(CL, 0)), uefa_tab(16, 1, 1), uefa_tab(10, 2, 1)]),
         ("ROUND_QUALI3", [(8, 8), (8, 22)], [winner(rid(CL, 1)), uefa_tab(10, 1, 1), uefa_tab(6, 3, 1)])]
    names = [five("Qualificazione 1", "1st qualifying round", "1er tour de qualification", "1a ronda previa"),
             five("Qualificazione 2", "2nd qualifying round", "2e tour de qualification", "2a ronda previa"),
             five("Qualificazione 3", "3rd qualifying round", "3e tour de qualification", "3a ronda previa")]
    for k, (code, dates, ins) in enumerate(q):
        legs0, legs1 = both(dates)
        sections.append(round_(iid(CL, k), names[k], code, legs0, legs1, KO2,
                               feeders=[iid(CL, k - 1)] if k else [], following=[iid(CL, k + 1)],
                               instructions=ins))
    group_days = [(9, 12), (9, 26), (10, 17), (10, 31), (11, 21), (12, 5)]
    for g in range(8):
        shift = 0 if g < 4 else 1  # groups E to H play on Wednesdays
        days0 = [s0(2006 if m >= 7 else 2007, m, d) + shift for (m, d) in group_days]
        days1 = [s1(2007, m, d) + shift for (m, d) in group_days]
        gname = five("Gruppo " + GROUPS[g], "Group " + GROUPS[g], "Groupe " + GROUPS[g], "Grupo " + GROUPS[g])
        sections.append(league(iid(CL, 3 + g), gname, 4, 2, days0, days1,
                               feeders=[iid(CL, 2)], following=[iid(CL, 11)],
                               instructions=[winner(rid(CL, 2)), uefa_tab(4, 1, 1), uefa_tab(3, 1, 1),
                                             uefa_tab(2, 1, 1)]))
    ko = [("ROUND_LAST_16", [(2, 20), (3, 6)],
           five("Ottavi di finale", "Round of 16", "Huitiemes de finale", "Octavos de final", "Achtelfinale")),
          ("ROUND_QUARTERFINAL", [(4, 3), (4, 10)],
           five("Quarti di finale", "Quarter-finals", "Quarts de finale", "Cuartos de final", "Viertelfinale")),
          ("ROUND_SEMIFINAL", [(4, 24), (5, 1)],
           five("Semifinali", "Semi-finals", "Demi-finales", "Semifinales", "Halbfinale")),
          ("ROUND_FINAL", [(5, 23)], five("Finale", "Final", "Finale", "Final", "Finale"))]
    for k, (code, dates, kname) in enumerate(ko):
        legs0, legs1 = both(dates)
        index = 11 + k
        if k == 0:
            ins = []
            for g in range(8):
                ins.append(get_tab(rid(CL, 3 + g), 1, 2))
            feeders = [iid(CL, 3 + g) for g in range(8)]
        else:
            ins = [winner(rid(CL, index - 1))]
            feeders = [iid(CL, index - 1)]
        sections.append(round_(iid(CL, index), kname, code, legs0, legs1, KO2 if len(dates) == 2 else KO,
                               feeders=feeders, following=[iid(CL, index + 1)] if k < 3 else [],
                               instructions=ins))

    # The second European club competition: two rounds, eight groups of five, knock-out.
    legs0, legs1 = both([(8, 10), (8, 24)])
    sections.append(round_(iid(UC, 0), five("Qualificazione", "Qualifying round", "Tour de qualification",
                                            "Ronda previa"), "ROUND_QUALI", legs0, legs1, KO2,
                           following=[iid(UC, 1)],
                           instructions=[uefa_tab(40, 2, 1), uefa_tab(30, 3, 1)]))
    legs0, legs1 = both([(9, 14), (9, 28)])
    sections.append(round_(iid(UC, 1), five("1\xb0 turno", "First round", "Premier tour", "Primera ronda"),
                           "ROUND_1", legs0, legs1, KO2, feeders=[iid(UC, 0)], following=[iid(UC, 2)],
                           instructions=[winner(rid(UC, 0)), loser(rid(CL, 2)), uefa_tab(20, 2, 2)]))
    uc_group_days = [(10, 19), (11, 2), (11, 23), (11, 30), (12, 14)]
    for g in range(8):
        days0 = [s0(2006, m, d) for (m, d) in uc_group_days]
        days1 = [s1(2007, m, d) for (m, d) in uc_group_days]
        gname = five("Gruppo " + GROUPS[g], "Group " + GROUPS[g], "Groupe " + GROUPS[g], "Grupo " + GROUPS[g])
        sections.append(league(iid(UC, 2 + g), gname, 5, 1, days0, days1, feeders=[iid(UC, 1)],
                               following=[iid(UC, 10)], instructions=[winner(rid(UC, 1))]))
    uc_ko = [("ROUND_2", [(2, 15), (2, 22)],
              five("Sedicesimi di finale", "Round of 32", "Seiziemes de finale", "Dieciseisavos de final")),
             ("ROUND_LAST_16", [(3, 8), (3, 14)],
              five("Ottavi di finale", "Round of 16", "Huitiemes de finale", "Octavos de final")),
             ("ROUND_QUARTERFINAL", [(4, 5), (4, 12)],
              five("Quarti di finale", "Quarter-finals", "Quarts de finale", "Cuartos de final")),
             ("ROUND_SEMIFINAL", [(4, 26), (5, 3)],
              five("Semifinali", "Semi-finals", "Demi-finales", "Semifinales")),
             ("ROUND_FINAL", [(5, 16)], five("Finale", "Final", "Finale", "Final"))]
    for k, (code, dates, kname) in enumerate(uc_ko):
        legs0, legs1 = both(dates)
        index = 10 + k
        if k == 0:
            ins = [get_tab(rid(UC, 2 + g), 1, 3) for g in range(8)]
            ins += [get_tab(rid(CL, 3 + g), 3, 1) for g in range(8)]
            feeders = [iid(UC, 2 + g) for g in range(8)]
        else:
            ins = [winner(rid(UC, index - 1))]
            feeders = [iid(UC, index - 1)]
        sections.append(round_(iid(UC, index), kname, code, legs0, legs1, KO2 if len(dates) == 2 else KO,
                               feeders=feeders, following=[iid(UC, index + 1)] if k < 4 else [],
                               instructions=ins))

    # Intertoto rounds in July, the European super cup in August, the club world
    # championship in December.
    for k, (code, dates) in enumerate([("ROUND_2", [(7, 8), (7, 15)]), ("ROUND_3", [(7, 22), (7, 29)])]):
        legs0, legs1 = both(dates)
        sections.append(round_(iid("UIC", k), five("Intertoto %d" % (k + 2), "Intertoto round %d" % (k + 2),
                                                   "Intertoto tour %d" % (k + 2), "Intertoto ronda %d" % (k + 2)),
                               code, legs0, legs1, KO2, feeders=[iid("UIC", k - 1)] if k else [],
                               following=[iid("UIC", k + 1)] if k == 0 else [iid(UC, 0)],
                               instructions=[winner(rid("UIC", k - 1))] if k else [uefa_tab(50, 4, 1)]))
    legs0, legs1 = both([(8, 25)])
    sections.append(round_(iid("EURO_SUPERCUP", 0), five("Supercoppa europea", "European Super Cup",
                                                         "Supercoupe d'Europe", "Supercopa de Europa",
                                                         "Europ. Supercup"),
                           "ROUND_FINAL", legs0, legs1, KO,
                           instructions=[winner(rid(CL, 14)), winner(rid(UC, 14))]))
    for k, (code, date, label) in enumerate([("ROUND_SEMIFINAL", (12, 13), "semifinali"),
                                             ("ROUND_FINAL", (12, 17), "finale")]):
        legs0, legs1 = both([date])
        sections.append(round_(iid("WORLD_CLUB_CHAMP", k), five("Mondiale per club, " + label,
                                                                "Club World Championship, " + label,
                                                                "Mondial des clubs, " + label,
                                                                "Mundial de clubes, " + label),
                               code, legs0, legs1, KO, feeders=[iid("WORLD_CLUB_CHAMP", 0)] if k else [],
                               following=[] if k else [iid("WORLD_CLUB_CHAMP", 1)],
                               instructions=[winner(rid("WORLD_CLUB_CHAMP", 0))] if k else [winner(rid(CL, 14))]))

    out.add(len(sections))
    for k, body in enumerate(sections):
        out.section("EURO%d" % k, body)
    out.write("EuropeanCup.txt")


# ---- SouthAmCup.txt -----------------------------------------------------------------------

def write_south_am_cup():
    # South American club competitions share the types of the European ones, on
    # indices of their own (from 32).
    out = Out()
    sections = []
    lib = 32
    legs0, legs1 = both([(1, 31), (2, 7)])
    sections.append(round_(iid(CL, lib), five("Coppa Libertadores: turno preliminare", "Copa Libertadores: first stage",
                                              "Copa Libertadores: tour preliminaire", "Copa Libertadores: fase previa"),
                           "ROUND_PREROUND1", legs0, legs1, KO2, following=[iid(CL, lib + 1)],
                           instructions=[["BUILD_COUNTER, 12"], ["GET_NAT_SOUTH_AMERICA"]]))
    group_days = [(2, 14), (2, 28), (3, 14), (4, 4), (4, 18), (5, 2)]
    for g in range(8):
        days0 = [s0(2007, m, d) for (m, d) in group_days]
        days1 = [s1(2008, m, d) for (m, d) in group_days]
        gname = five("Libertadores gruppo " + GROUPS[g], "Libertadores group " + GROUPS[g],
                     "Libertadores groupe " + GROUPS[g], "Libertadores grupo " + GROUPS[g])
        sections.append(league(iid(CL, lib + 1 + g), gname, 4, 2, days0, days1, feeders=[iid(CL, lib)],
                               following=[iid(CL, lib + 9)], instructions=[winner(rid(CL, lib))]))
    ko = [("ROUND_LAST_16", [(5, 9), (5, 16)], five("Ottavi", "Round of 16", "Huitiemes", "Octavos")),
          ("ROUND_QUARTERFINAL", [(5, 23), (5, 30)], five("Quarti", "Quarter-finals", "Quarts", "Cuartos")),
          ("ROUND_SEMIFINAL", [(6, 6), (6, 13)], five("Semifinali", "Semi-finals", "Demi-finales", "Semifinales")),
          ("ROUND_FINAL", [(6, 20), (6, 27)], five("Finale", "Final", "Finale", "Final"))]
    for k, (code, dates, kname) in enumerate(ko):
        legs0, legs1 = both(dates)
        index = lib + 9 + k
        ins = ([get_tab(rid(CL, lib + 1 + g), 1, 2) for g in range(8)] if k == 0
               else [winner(rid(CL, index - 1))])
        sections.append(round_(iid(CL, index), [("Libertadores: " + n) for n in kname], code, legs0, legs1, KO2,
                               feeders=[iid(CL, index - 1)] if k else [iid(CL, lib + 1 + g) for g in range(8)],
                               following=[iid(CL, index + 1)] if k < 3 else [], instructions=ins))

    sud = 32
    rounds = [("ROUND_1", [(8, 22), (8, 29)]), ("ROUND_LAST_16", [(9, 19), (9, 26)]),
              ("ROUND_QUARTERFINAL", [(10, 17), (10, 24)]), ("ROUND_SEMIFINAL", [(11, 7), (11, 14)]),
              ("ROUND_FINAL", [(11, 28), (12, 5)])]
    labels = ["1\xb0 turno", "Ottavi", "Quarti", "Semifinali", "Finale"]
    for k, (code, dates) in enumerate(rounds):
        legs0, legs1 = both(dates)
        index = sud + k
        sections.append(round_(iid(UC, index), [("Copa Sudamericana: " + labels[k])] * 5, code, legs0, legs1, KO2,
                               feeders=[iid(UC, index - 1)] if k else [],
                               following=[iid(UC, index + 1)] if k < 4 else [],
                               instructions=[winner(rid(UC, index - 1))] if k else
                               [["BUILD_COUNTER, 32"], ["GET_NAT_SOUTH_AMERICA"]]))

    out.add(len(sections))
    for k, body in enumerate(sections):
        out.section("SOUTHAM%d" % k, body)
    out.write("SouthAmCup.txt")


# ---- QualiEC.txt --------------------------------------------------------------------------

def write_quali_ec():
    # The qualifying campaign of the European championship runs over two years:
    # double dates in 2006/07 (season 0), and in season 1 the dates of 2007/08,
    # kept from day 365 on as the campaign's second year.
    out = Out()
    pairs0 = [((2006, 9, 2), (2006, 9, 6)), ((2006, 10, 7), (2006, 10, 11)), ((2006, 11, 15), (2007, 2, 7)),
              ((2007, 3, 24), (2007, 3, 28)), ((2007, 6, 2), (2007, 6, 6))]
    pairs1 = [((2007, 9, 8), (2007, 9, 12)), ((2007, 10, 13), (2007, 10, 17)), ((2007, 11, 17), (2007, 11, 21)),
              None, None]
    codes = ["ROUND_QUALI", "ROUND_QUALI", "ROUND_QUALI2", "ROUND_QUALI2", "ROUND_QUALI3"]
    sections = []
    for k in range(5):
        legs0 = [s0(*pairs0[k][0]), s0(*pairs0[k][1])]
        legs1 = []
        if pairs1[k]:
            legs1 = [365 + s1(*pairs1[k][0]), 365 + s1(*pairs1[k][1])]
        name = five("Qualificazioni europee, giornate %d-%d" % (2 * k + 1, 2 * k + 2),
                    "European qualifiers, matchdays %d-%d" % (2 * k + 1, 2 * k + 2),
                    "Eliminatoires europeennes, journees %d-%d" % (2 * k + 1, 2 * k + 2),
                    "Clasificacion europea, jornadas %d-%d" % (2 * k + 1, 2 * k + 2))
        sections.append(round_(iid("QUALI_EC", k), name, codes[k], legs0, legs1, "BEG_WITH_2_LEG",
                               feeders=[iid("QUALI_EC", k - 1)] if k else [],
                               following=[iid("QUALI_EC", k + 1)] if k < 4 else [],
                               instructions=[["GET_NAT_UEFA5_WITHOUT_HOST"]] if k == 0 else
                               [winner(rid("QUALI_EC", k - 1))]))
    out.add(len(sections))
    for k, body in enumerate(sections):
        out.section("QUALI_EC%d" % k, body)
    out.write("QualiEC.txt")


# ---- WC.txt -------------------------------------------------------------------------------

def write_wc():
    # National-team finals: the European championship of June 2008 at the end of
    # season 1 (four groups of four, then knock-out).
    out = Out()
    sections = []
    group_dates = [[(6, 7), (6, 11), (6, 15)], [(6, 8), (6, 12), (6, 16)],
                   [(6, 9), (6, 13), (6, 17)], [(6, 10), (6, 14), (6, 18)]]
    for g in range(4):
        days1 = [s1(2008, m, d) for (m, d) in group_dates[g]]
        gname = five("Europei gruppo " + GROUPS[g], "EURO group " + GROUPS[g], "EURO groupe " + GROUPS[g],
                     "EURO grupo " + GROUPS[g])
        sections.append(league(iid("EURO_CUP", g), gname, 4, 1, [], days1, following=[iid("EURO_CUP", 4)],
                               instructions=[["GET_HOST"], ["GET_NAT_UEFA5_WITH_HOST, " + rid("QUALI_EC", 4), 1, 3]]))
    ko = [("ROUND_QUARTERFINAL", (6, 19), five("Quarti di finale", "Quarter-finals", "Quarts de finale",
                                                "Cuartos de final")),
          ("ROUND_SEMIFINAL", (6, 25), five("Semifinali", "Semi-finals", "Demi-finales", "Semifinales")),
          ("ROUND_FINAL", (6, 29), five("Finale", "Final", "Finale", "Final"))]
    for k, (code, date, kname) in enumerate(ko):
        index = 4 + k
        if k == 0:
            ins = [get_tab(rid("EURO_CUP", g), 1, 2) for g in range(4)]
            feeders = [iid("EURO_CUP", g) for g in range(4)]
        else:
            ins = [winner(rid("EURO_CUP", index - 1))]
            feeders = [iid("EURO_CUP", index - 1)]
        sections.append(round_(iid("EURO_CUP", index), kname, code, [], [s1(2008, *date)], KO,
                               feeders=feeders, following=[iid("EURO_CUP", index + 1)] if k < 2 else [],
                               instructions=ins))
    out.add(len(sections))
    for k, body in enumerate(sections):
        out.section("WORLD_CUP%d" % k, body)
    out.write("WC.txt")


# ---- league-system scripts ----------------------------------------------------------------

def season_days(first, count):
    """count weekly matchdays from day first; the winter break stays free while the
    season has Saturdays enough, and a long season starts earlier."""
    while True:
        days = [d for d in range(first, 365, 7) if d not in WINTER]
        if len(days) < count:
            days = list(range(first, 365, 7))
        if len(days) >= count:
            return days[:count]
        first -= 7


# Saturdays in the winter break (late December to mid January) stay free.
WINTER = set(range(s0(2006, 12, 23), s0(2007, 1, 20)))


def lid(type_kw, index):
    return id_text(-1, type_kw, index)


def write_league_system(n, levels, playoffs, name):
    """levels: (names, size, rounds, relegated, promoted, attendance) top to bottom.
    playoffs: {level: allocation} for a play-off between the level and the one below."""
    out = Out()
    sections = []
    for lv, (lnames, size, rounds, down, up, attendance) in enumerate(levels):
        count = rounds * (size + (size & 1) - 1)
        first = s0(2006, 8, 12) if lv == 0 else s0(2006, 8, 5)
        days0 = season_days(first, count)
        days1 = [d + 0 for d in days0]
        rule = "REL_RULE_%d" % down if lv < len(levels) - 1 else "REL_RULE_0"
        sections.append(league(lid("LEAGUE", lv), lnames, size, rounds, days0, days1, level=lv, rel=rule,
                               instructions=[get_pool(ins_id(-1, "POOL", lv), 0, size)],
                               attendance=attendance, money=(0, 500000 // (lv + 1), 20000 // (lv + 1),
                                                             1000000 // (lv + 1))))
    # Pools collect, for each level, the teams that stay, come down and go up.
    for lv, (lnames, size, rounds, down, up, attendance) in enumerate(levels):
        ins = []
        has_playoff_below = lv in playoffs
        has_playoff_above = (lv - 1) in playoffs
        stay_first = 1 + (up if lv > 0 else 0) + (1 if has_playoff_above else 0)
        stay_last = size - (down if lv < len(levels) - 1 else 0) - (1 if has_playoff_below else 0)
        ins.append(get_tab(ins_id(-1, "LEAGUE", lv), stay_first, stay_last - stay_first + 1))
        if lv > 0:
            above_size, above_down = levels[lv - 1][1], levels[lv - 1][3]
            ins.append(get_tab(ins_id(-1, "LEAGUE", lv - 1), above_size - above_down + 1, above_down))
            if has_playoff_above:
                ins.append(loser(ins_id(-1, "RELEGATION", lv - 1)))
        if lv < len(levels) - 1:
            below_up = levels[lv + 1][4]
            ins.append(get_tab(ins_id(-1, "LEAGUE", lv + 1), 1, below_up))
            if has_playoff_below:
                ins.append(winner(ins_id(-1, "RELEGATION", lv)))
        sections.append(pool(lid("POOL", lv), size, "POOL_SORT_BEST_TAB_POS", ins, lv))
    for lv, alloc in sorted(playoffs.items()):
        playoff_names = five("Spareggio %d/%d" % (lv + 1, lv + 2), "Play-off %d/%d" % (lv + 1, lv + 2),
                             "Barrage %d/%d" % (lv + 1, lv + 2), "Promocion %d/%d" % (lv + 1, lv + 2),
                             "Relegation %d/%d" % (lv + 1, lv + 2))
        d0 = [s0(2007, 5, 30), s0(2007, 6, 3)]
        sections.append(cup(lid("RELEGATION", lv), playoff_names, alloc, days0=d0, days1=d0,
                            round_money=[(100000, 50000, 0, 0)], level=lv,
                            feeders=[lid("LEAGUE", lv), lid("LEAGUE", lv + 1)]))
    out.add("; " + name)
    out.add(len(sections))
    for k, body in enumerate(sections):
        out.section("LG%d" % k, body)
    out.write("Lg%d.txt" % n)


def write_league_systems():
    write_league_system(1, [
        (five("Prima divisione", "First Division", "Premiere division", "Primera division", "Erste Liga"),
         18, 2, 2, 2, 10),
        (five("Seconda divisione", "Second Division", "Deuxieme division", "Segunda division", "Zweite Liga"),
         18, 2, 0, 2, 6),
    ], {0: 14}, "two divisions of 18, the 16th of the first meets the 3rd of the second")
    write_league_system(2, [
        (five("Serie A", "Premier Division", "Division 1", "Primera division", "Erste Liga"), 20, 2, 3, 3, 12),
        (five("Serie B", "Division One", "Division 2", "Segunda division", "Zweite Liga"), 24, 2, 3, 3, 7),
        (five("Serie C", "Division Two", "Division 3", "Segunda B", "Regionalliga"), 24, 2, 0, 3, 4),
    ], {}, "three divisions of 20, 24 and 24, three up and three down")
    write_league_system(3, [
        (five("Campionato nazionale", "National League", "Championnat national", "Liga nacional",
              "Nationalliga"), 10, 4, 1, 1, 10),
        (five("Lega cadetta", "First League", "Ligue cadette", "Liga de ascenso", "Erste Klasse"), 12, 2, 0, 1, 5),
    ], {}, "ten teams meeting four times, and a second level of twelve")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_cup_alloc()
    write_european_cup()
    write_south_am_cup()
    write_quali_ec()
    write_wc()
    write_league_systems()


if __name__ == "__main__":
    main()
