#!/usr/bin/env python3
"""Writes data/install/database/GUIColors.txt, the colour table of the clubs' screens.

A tab-separated five-language table: a header line, then 64 rows keyed 0..63 (the
game takes exactly rows 0 to 63). Each row names a colour scheme in English, French,
German, Italian and Spanish (the header's column order) and gives four colours as
six hexadecimal digits RRGGBB: foreground, background, primary text, alternative
text. Plain colours use a darker shade of themselves as background; two-colour
schemes use their second colour. Text colours are black or white, whichever reads
better on the foreground (primary) and on the background (alternative).
Windows-1252, CR LF; the same table gives the same bytes.

Usage: make_guicolors.py [OUTPUT]   (default: data/install/database/GUIColors.txt)
"""

import os
import sys

HEADER = ["Index", "[English]", "[French]", "[German]", "[Italian]", "[Spanish]",
          "Foreground", "Background", "Text (prim.)", "Text (alt.)"]
ROWS = 64

# English, French, German, Italian, Spanish, RGB.
PLAIN = [
    ("White", "Blanc", "Weiß", "Bianco", "Blanco", 0xFFFFFF),
    ("Black", "Noir", "Schwarz", "Nero", "Negro", 0x000000),
    ("Red", "Rouge", "Rot", "Rosso", "Rojo", 0xD01818),
    ("Dark red", "Rouge foncé", "Dunkelrot", "Rosso scuro", "Rojo oscuro", 0x8B0000),
    ("Claret", "Bordeaux", "Weinrot", "Granata", "Granate", 0x7A1F3D),
    ("Pink", "Rose", "Rosa", "Rosa", "Rosa", 0xF08CB4),
    ("Orange", "Orange", "Orange", "Arancione", "Naranja", 0xF57A00),
    ("Dark orange", "Orange foncé", "Dunkelorange", "Arancione scuro", "Naranja oscuro",
     0xC04E00),
    ("Yellow", "Jaune", "Gelb", "Giallo", "Amarillo", 0xFFD700),
    ("Gold", "Or", "Gold", "Oro", "Oro", 0xC9A227),
    ("Lemon", "Citron", "Zitronengelb", "Limone", "Limón", 0xF2F25C),
    ("Light green", "Vert clair", "Hellgrün", "Verde chiaro", "Verde claro", 0x7CCD5A),
    ("Green", "Vert", "Grün", "Verde", "Verde", 0x138A36),
    ("Dark green", "Vert foncé", "Dunkelgrün", "Verde scuro", "Verde oscuro", 0x0B4D22),
    ("Olive", "Olive", "Oliv", "Oliva", "Oliva", 0x6B7A1F),
    ("Turquoise", "Turquoise", "Türkis", "Turchese", "Turquesa", 0x20B2AA),
    ("Teal", "Bleu canard", "Petrol", "Verde petrolio", "Verde azulado", 0x006D6F),
    ("Sky blue", "Bleu ciel", "Himmelblau", "Celeste", "Celeste", 0x7EC8F0),
    ("Light blue", "Bleu clair", "Hellblau", "Azzurro", "Azul claro", 0x4A9FE0),
    ("Blue", "Bleu", "Blau", "Blu", "Azul", 0x1646B4),
    ("Royal blue", "Bleu roi", "Königsblau", "Blu reale", "Azul real", 0x1F3FA8),
    ("Navy blue", "Bleu marine", "Marineblau", "Blu navy", "Azul marino", 0x0F1E4A),
    ("Dark blue", "Bleu foncé", "Dunkelblau", "Blu scuro", "Azul oscuro", 0x0A2A78),
    ("Violet", "Violet", "Violett", "Viola", "Violeta", 0x6A2C9A),
    ("Purple", "Pourpre", "Lila", "Porpora", "Púrpura", 0x5B1A66),
    ("Lilac", "Lilas", "Flieder", "Lilla", "Lila", 0xB79AD6),
    ("Brown", "Brun", "Braun", "Marrone", "Marrón", 0x7B4A24),
    ("Dark brown", "Brun foncé", "Dunkelbraun", "Marrone scuro", "Marrón oscuro", 0x4A2A12),
    ("Beige", "Beige", "Beige", "Beige", "Beis", 0xD9C7A0),
    ("Cream", "Crème", "Creme", "Crema", "Crema", 0xF3EBD2),
    ("Silver", "Argent", "Silber", "Argento", "Plata", 0xBFC3C7),
    ("Light grey", "Gris clair", "Hellgrau", "Grigio chiaro", "Gris claro", 0xC8C8C8),
    ("Grey", "Gris", "Grau", "Grigio", "Gris", 0x8A8A8A),
    ("Dark grey", "Gris foncé", "Dunkelgrau", "Grigio scuro", "Gris oscuro", 0x444444),
]

# The two colours of a scheme are rows of PLAIN, by English name.
PAIRS = [
    ("Red", "White"), ("Red", "Black"), ("Red", "Blue"), ("Red", "Yellow"),
    ("Red", "Green"), ("Dark red", "Navy blue"), ("Claret", "Sky blue"),
    ("Claret", "White"), ("Blue", "White"), ("Blue", "Black"), ("Blue", "Yellow"),
    ("Royal blue", "White"), ("Navy blue", "White"), ("Navy blue", "Gold"),
    ("Sky blue", "White"), ("Sky blue", "Navy blue"), ("Black", "White"),
    ("White", "Black"), ("Yellow", "Black"), ("Yellow", "Blue"), ("Yellow", "Green"),
    ("Green", "White"), ("Green", "Black"), ("Dark green", "Gold"), ("Orange", "Black"),
    ("Orange", "White"), ("Purple", "White"), ("Violet", "Gold"), ("Brown", "Gold"),
    ("Grey", "Red"),
]

# "Red and white" in each language (header order); German joins capitalised words
# with a hyphen ("Rot-Weiß"), the others lower-case the second colour.
AND = ("%s and %s", "%s et %s", "%s-%s", "%s e %s", "%s y %s")


def scheme_name(first, second, lang):
    a = first[lang]
    b = second[lang]
    if lang == 2:  # German compounds: "Rot-Weiß"
        return AND[lang] % (a, b)
    return AND[lang] % (a, b[0].lower() + b[1:])


def darker(rgb, factor=0.6):
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
    if r + g + b < 0x60:  # black and near-black: lighten instead
        return 0x303030
    return (int(r * factor) << 16) | (int(g * factor) << 8) | int(b * factor)


def text_on(rgb):
    r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
    luminance = 0.299 * r + 0.587 * g + 0.114 * b
    return 0x000000 if luminance > 150 else 0xFFFFFF


def rows():
    by_name = {row[0]: row for row in PLAIN}
    out = []
    for row in PLAIN:
        names, rgb = row[:5], row[5]
        out.append((names, rgb, darker(rgb)))
    for first, second in PAIRS:
        a, b = by_name[first], by_name[second]
        names = tuple(scheme_name(a, b, lang) for lang in range(5))
        out.append((names, a[5], b[5]))
    return out


def render(table):
    if len(table) != ROWS:
        sys.exit("expected %d rows, have %d" % (ROWS, len(table)))
    lines = ["\t".join(HEADER)]
    seen = set()
    for key, (names, fg, bg) in enumerate(table):
        for name in names:
            if not name or len(name) > 29 or "\t" in name:
                sys.exit("row %d: bad name %r" % (key, name))
        if names[0] in seen:
            sys.exit("row %d: %s named twice" % (key, names[0]))
        seen.add(names[0])
        colours = [fg, bg, text_on(fg), text_on(bg)]
        lines.append("\t".join([str(key), *names] + ["%06X" % c for c in colours]))
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "data", "install", "database",
                                                     "GUIColors.txt")
    data = render(rows())
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
