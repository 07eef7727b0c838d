"""The editor's language numbers: countries name their main and second language with
them, persons their mother tongue, and the names files group their names by them.

0 means none. The master file keeps name groups up to 127 but only balances the
weights of groups 0 to 62, so every language stays within 1..62.
"""

LANGUAGES = [
    # number, constant, English name
    (1, "DE", "German"),
    (2, "EN", "English"),
    (3, "FR", "French"),
    (4, "ES", "Spanish"),
    (5, "IT", "Italian"),
    (6, "PT", "Portuguese"),
    (7, "NL", "Dutch"),
    (8, "DA", "Danish"),
    (9, "SV", "Swedish"),
    (10, "NO", "Norwegian"),
    (11, "FI", "Finnish"),
    (12, "IS", "Icelandic"),
    (13, "FO", "Faroese"),
    (14, "PL", "Polish"),
    (15, "CS", "Czech"),
    (16, "SK", "Slovak"),
    (17, "HU", "Hungarian"),
    (18, "RO", "Romanian"),
    (19, "BG", "Bulgarian"),
    (20, "HR", "Croatian"),
    (21, "SR", "Serbian"),
    (22, "BS", "Bosnian"),
    (23, "SL", "Slovenian"),
    (24, "MK", "Macedonian"),
    (25, "AL", "Albanian"),
    (26, "EL", "Greek"),
    (27, "TR", "Turkish"),
    (28, "RU", "Russian"),
    (29, "UK", "Ukrainian"),
    (30, "BE", "Belarusian"),
    (31, "ET", "Estonian"),
    (32, "LV", "Latvian"),
    (33, "LT", "Lithuanian"),
    (34, "KA", "Georgian"),
    (35, "HY", "Armenian"),
    (36, "AZ", "Azerbaijani"),
    (37, "HE", "Hebrew"),
    (38, "MT", "Maltese"),
    (39, "LB", "Luxembourgish"),
    (40, "CA", "Catalan"),
    (41, "MY", "Burmese"),
    (42, "KH", "Khmer"),
    (43, "AR", "Arabic"),
    (44, "FA", "Persian"),
    (45, "ZH", "Chinese"),
    (46, "JA", "Japanese"),
    (47, "KO", "Korean"),
    (48, "MS", "Malay and Indonesian"),
    (49, "LO", "Lao"),
    (50, "TH", "Thai"),
    (51, "VI", "Vietnamese"),
    (52, "HI", "Hindi"),
    (53, "UR", "Urdu"),
    (54, "BN", "Bengali"),
    (55, "SW", "Swahili"),
    (56, "AM", "Amharic"),
    (57, "KK", "Kazakh"),
    (58, "UZ", "Uzbek"),
    (59, "KY", "Kyrgyz"),
    (60, "MN", "Mongolian"),
    (61, "NE", "Nepali"),
    (62, "TL", "Filipino"),
]

for _number, _const, _name in LANGUAGES:
    globals()[_const] = _number

NAMES = {number: name for number, _const, name in LANGUAGES}
