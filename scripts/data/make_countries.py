#!/usr/bin/env python3
"""Writes data/install/database/countries.sav, the editor's list of the 206 countries.

Each country is seven lines: names (German, English, French, Spanish, Italian),
three-letter codes in the same order, five per-language attribute numbers, the
continent, the main language, the second language and the extra continent number.
The file is Windows-1252 with CR LF line ends; the same table gives the same bytes.

Country numbers are positions in this table, and several are fixed by the program
(14 England, 21 Germany, 27 Italy, 45 Spain, the start-up country per user language,
...): rows are never reordered or removed, new countries go at the end of their
continent only by replacing a row. docs/countries.md lists the fixed numbers.

Usage: make_countries.py [OUTPUT]   (default: data/install/database/countries.sav)
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
from languages import (AL, AM, AR, AZ, BE, BG, BN, BS, CA, CS, DA, DE, EL, EN, ES, ET,
                       FA, FI, FO, FR, HE, HI, HR, HU, HY, IS, IT, JA, KA, KH, KK, KO,
                       KY, LB, LO, LT, LV, MK, MN, MS, MT, MY, NE, NL, NO, PL, PT, RO,
                       RU, SK, SL, SR, SV, SW, TH, TL, TR, UK, UR, UZ, VI, ZH)

HEADER = "Countries Version: 2"

EUROPE, SOUTH_AMERICA, NORTH_AMERICA, AFRICA, ASIA, OCEANIA = range(6)

# Widths of the program's buffers, terminator included. Country names also become
# the national team's full names, whose buffer is one byte shorter, so they keep to 28.
NAME_MAX = 28
CODE_MAX = 3

# code, main language, second language, German, English, French, Spanish, Italian.
# Within a continent the rows follow the English names, as the program's country
# numbers do (Serbia took over the old Yugoslav slot at the end of Europe).
EUROPE_ROWS = [
    ("ALB", AL, 0, "Albanien", "Albania", "Albanie", "Albania", "Albania"),                 # 1
    ("AND", CA, ES, "Andorra", "Andorra", "Andorre", "Andorra", "Andorra"),                # 2
    ("ARM", HY, RU, "Armenien", "Armenia", "Arménie", "Armenia", "Armenia"),               # 3
    ("AUT", DE, 0, "Österreich", "Austria", "Autriche", "Austria", "Austria"),             # 4
    ("AZE", AZ, RU, "Aserbaidschan", "Azerbaijan", "Azerbaïdjan", "Azerbaiyán", "Azerbaigian"),  # 5
    ("BLR", BE, RU, "Weißrussland", "Belarus", "Biélorussie", "Bielorrusia", "Bielorussia"),     # 6
    ("BEL", NL, FR, "Belgien", "Belgium", "Belgique", "Bélgica", "Belgio"),                # 7
    ("BIH", BS, HR, "Bosnien-Herzegowina", "Bosnia-Herzegovina", "Bosnie-Herzégovine",
     "Bosnia-Herzegovina", "Bosnia-Erzegovina"),                                           # 8
    ("BUL", BG, 0, "Bulgarien", "Bulgaria", "Bulgarie", "Bulgaria", "Bulgaria"),           # 9
    ("CRO", HR, 0, "Kroatien", "Croatia", "Croatie", "Croacia", "Croazia"),                # 10
    ("CYP", EL, TR, "Zypern", "Cyprus", "Chypre", "Chipre", "Cipro"),                      # 11
    ("CZE", CS, 0, "Tschechien", "Czech Republic", "République tchèque",
     "República Checa", "Repubblica Ceca"),                                                # 12
    ("DEN", DA, 0, "Dänemark", "Denmark", "Danemark", "Dinamarca", "Danimarca"),           # 13
    ("ENG", EN, 0, "England", "England", "Angleterre", "Inglaterra", "Inghilterra"),       # 14
    ("EST", ET, RU, "Estland", "Estonia", "Estonie", "Estonia", "Estonia"),                # 15
    ("FRO", FO, DA, "Färöer", "Faroe Islands", "Îles Féroé", "Islas Feroe", "Isole Far Oer"),  # 16
    ("FIN", FI, SV, "Finnland", "Finland", "Finlande", "Finlandia", "Finlandia"),          # 17
    ("FRA", FR, 0, "Frankreich", "France", "France", "Francia", "Francia"),                # 18
    ("MKD", MK, AL, "Mazedonien", "FYR Macedonia", "Macédoine", "Macedonia", "Macedonia"),  # 19
    ("GEO", KA, RU, "Georgien", "Georgia", "Géorgie", "Georgia", "Georgia"),               # 20
    ("GER", DE, 0, "Deutschland", "Germany", "Allemagne", "Alemania", "Germania"),         # 21
    ("GRE", EL, 0, "Griechenland", "Greece", "Grèce", "Grecia", "Grecia"),                 # 22
    ("HUN", HU, 0, "Ungarn", "Hungary", "Hongrie", "Hungría", "Ungheria"),                 # 23
    ("ISL", IS, 0, "Island", "Iceland", "Islande", "Islandia", "Islanda"),                 # 24
    ("IRL", EN, 0, "Irland", "Republic of Ireland", "Irlande", "Irlanda", "Irlanda"),      # 25
    ("ISR", HE, AR, "Israel", "Israel", "Israël", "Israel", "Israele"),                    # 26
    ("ITA", IT, 0, "Italien", "Italy", "Italie", "Italia", "Italia"),                      # 27
    ("LVA", LV, RU, "Lettland", "Latvia", "Lettonie", "Letonia", "Lettonia"),              # 28
    ("LIE", DE, 0, "Liechtenstein", "Liechtenstein", "Liechtenstein", "Liechtenstein",
     "Liechtenstein"),                                                                     # 29
    ("LTU", LT, RU, "Litauen", "Lithuania", "Lituanie", "Lituania", "Lituania"),           # 30
    ("LUX", LB, FR, "Luxemburg", "Luxembourg", "Luxembourg", "Luxemburgo", "Lussemburgo"),  # 31
    ("MLT", MT, EN, "Malta", "Malta", "Malte", "Malta", "Malta"),                          # 32
    ("MDA", RO, RU, "Moldawien", "Moldova", "Moldavie", "Moldavia", "Moldavia"),           # 33
    ("NED", NL, 0, "Niederlande", "Netherlands", "Pays-Bas", "Países Bajos", "Olanda"),    # 34
    ("NIR", EN, 0, "Nordirland", "Northern Ireland", "Irlande du Nord", "Irlanda del Norte",
     "Irlanda del Nord"),                                                                  # 35
    ("NOR", NO, 0, "Norwegen", "Norway", "Norvège", "Noruega", "Norvegia"),                # 36
    ("POL", PL, 0, "Polen", "Poland", "Pologne", "Polonia", "Polonia"),                    # 37
    ("POR", PT, 0, "Portugal", "Portugal", "Portugal", "Portugal", "Portogallo"),          # 38
    ("ROU", RO, HU, "Rumänien", "Romania", "Roumanie", "Rumanía", "Romania"),              # 39
    ("RUS", RU, 0, "Russland", "Russia", "Russie", "Rusia", "Russia"),                     # 40
    ("SMR", IT, 0, "San Marino", "San Marino", "Saint-Marin", "San Marino", "San Marino"),  # 41
    ("SCO", EN, 0, "Schottland", "Scotland", "Écosse", "Escocia", "Scozia"),               # 42
    ("SVK", SK, HU, "Slowakei", "Slovakia", "Slovaquie", "Eslovaquia", "Slovacchia"),      # 43
    ("SVN", SL, 0, "Slowenien", "Slovenia", "Slovénie", "Eslovenia", "Slovenia"),          # 44
    ("ESP", ES, CA, "Spanien", "Spain", "Espagne", "España", "Spagna"),                    # 45
    ("SWE", SV, 0, "Schweden", "Sweden", "Suède", "Suecia", "Svezia"),                     # 46
    ("SUI", DE, FR, "Schweiz", "Switzerland", "Suisse", "Suiza", "Svizzera"),              # 47
    ("TUR", TR, 0, "Türkei", "Turkey", "Turquie", "Turquía", "Turchia"),                   # 48
    ("UKR", UK, RU, "Ukraine", "Ukraine", "Ukraine", "Ucrania", "Ucraina"),                # 49
    ("WAL", EN, 0, "Wales", "Wales", "Pays de Galles", "Gales", "Galles"),                 # 50
    ("SRB", SR, 0, "Serbien", "Serbia", "Serbie", "Serbia", "Serbia"),                     # 51
]

SOUTH_AMERICA_ROWS = [
    ("ARG", ES, 0, "Argentinien", "Argentina", "Argentine", "Argentina", "Argentina"),     # 52
    ("BOL", ES, 0, "Bolivien", "Bolivia", "Bolivie", "Bolivia", "Bolivia"),                # 53
    ("BRA", PT, 0, "Brasilien", "Brazil", "Brésil", "Brasil", "Brasile"),                  # 54
    ("CHI", ES, 0, "Chile", "Chile", "Chili", "Chile", "Cile"),                            # 55
    ("COL", ES, 0, "Kolumbien", "Colombia", "Colombie", "Colombia", "Colombia"),           # 56
    ("ECU", ES, 0, "Ecuador", "Ecuador", "Équateur", "Ecuador", "Ecuador"),                # 57
    ("PAR", ES, 0, "Paraguay", "Paraguay", "Paraguay", "Paraguay", "Paraguay"),            # 58
    ("PER", ES, 0, "Peru", "Peru", "Pérou", "Perú", "Perù"),                               # 59
    ("URU", ES, 0, "Uruguay", "Uruguay", "Uruguay", "Uruguay", "Uruguay"),                 # 60
    ("VEN", ES, 0, "Venezuela", "Venezuela", "Venezuela", "Venezuela", "Venezuela"),       # 61
]

NORTH_AMERICA_ROWS = [
    ("ATG", EN, 0, "Antigua und Barbuda", "Antigua and Barbuda", "Antigua-et-Barbuda",
     "Antigua y Barbuda", "Antigua e Barbuda"),                                            # 62
    ("ARU", NL, ES, "Aruba", "Aruba", "Aruba", "Aruba", "Aruba"),                          # 63
    ("BAH", EN, 0, "Bahamas", "Bahamas", "Bahamas", "Bahamas", "Bahamas"),                 # 64
    ("BRB", EN, 0, "Barbados", "Barbados", "Barbade", "Barbados", "Barbados"),             # 65
    ("BLZ", EN, ES, "Belize", "Belize", "Belize", "Belice", "Belize"),                     # 66
    ("BER", EN, 0, "Bermuda", "Bermuda", "Bermudes", "Bermudas", "Bermuda"),               # 67
    ("VGB", EN, 0, "Britische Jungferninseln", "British Virgin Islands",
     "Îles Vierges britanniques", "Islas Vírgenes Británicas", "Isole Vergini britanniche"),  # 68
    ("CAN", EN, FR, "Kanada", "Canada", "Canada", "Canadá", "Canada"),                     # 69
    ("CAY", EN, 0, "Kaimaninseln", "Cayman Islands", "Îles Caïmans", "Islas Caimán",
     "Isole Cayman"),                                                                      # 70
    ("CRC", ES, 0, "Costa Rica", "Costa Rica", "Costa Rica", "Costa Rica", "Costa Rica"),  # 71
    ("CUB", ES, 0, "Kuba", "Cuba", "Cuba", "Cuba", "Cuba"),                                # 72
    ("DMA", EN, FR, "Dominica", "Dominica", "Dominique", "Dominica", "Dominica"),           # 73
    ("DOM", ES, 0, "Dominikanische Republik", "Dominican Republic", "République dominicaine",
     "República Dominicana", "Repubblica Dominicana"),                                     # 74
    ("SLV", ES, 0, "El Salvador", "El Salvador", "Salvador", "El Salvador", "El Salvador"),  # 75
    ("GRN", EN, 0, "Grenada", "Grenada", "Grenade", "Granada", "Grenada"),                 # 76
    ("GUA", ES, 0, "Guatemala", "Guatemala", "Guatemala", "Guatemala", "Guatemala"),       # 77
    ("GUY", EN, 0, "Guyana", "Guyana", "Guyana", "Guyana", "Guyana"),                      # 78
    ("HAI", FR, 0, "Haiti", "Haiti", "Haïti", "Haití", "Haiti"),                           # 79
    ("HON", ES, 0, "Honduras", "Honduras", "Honduras", "Honduras", "Honduras"),            # 80
    ("JAM", EN, 0, "Jamaika", "Jamaica", "Jamaïque", "Jamaica", "Giamaica"),               # 81
    ("MEX", ES, 0, "Mexiko", "Mexico", "Mexique", "México", "Messico"),                    # 82
    ("ANT", NL, ES, "Niederländische Antillen", "Netherlands Antilles",
     "Antilles néerlandaises", "Antillas Neerlandesas", "Antille Olandesi"),               # 83
    ("NCA", ES, 0, "Nicaragua", "Nicaragua", "Nicaragua", "Nicaragua", "Nicaragua"),       # 84
    ("PAN", ES, 0, "Panama", "Panama", "Panama", "Panamá", "Panama"),                      # 85
    ("PUR", ES, EN, "Puerto Rico", "Puerto Rico", "Porto Rico", "Puerto Rico", "Porto Rico"),  # 86
    ("SKN", EN, 0, "St. Kitts und Nevis", "St. Kitts and Nevis", "Saint-Kitts-et-Nevis",
     "San Cristóbal y Nieves", "Saint Kitts e Nevis"),                                     # 87
    ("LCA", EN, FR, "St. Lucia", "St. Lucia", "Sainte-Lucie", "Santa Lucía", "Santa Lucia"),  # 88
    ("VIN", EN, 0, "St. Vincent/Grenadinen", "St. Vincent/Grenadines",
     "Saint-Vincent-et-Grenadines", "San Vicente y las Granadinas",
     "Saint Vincent e Grenadine"),                                                         # 89
    ("SUR", NL, 0, "Surinam", "Suriname", "Suriname", "Surinam", "Suriname"),              # 90
    ("TRI", EN, 0, "Trinidad und Tobago", "Trinidad and Tobago", "Trinité-et-Tobago",
     "Trinidad y Tobago", "Trinidad e Tobago"),                                            # 91
    ("TCA", EN, 0, "Turks- und Caicosinseln", "Turks and Caicos Islands",
     "Îles Turques-et-Caïques", "Islas Turcas y Caicos", "Turks e Caicos"),                # 92
    ("VIR", EN, ES, "Amerikanische Jungferninseln", "US Virgin Islands",
     "Îles Vierges américaines", "Islas Vírgenes de EE.UU.", "Isole Vergini americane"),   # 93
    ("USA", EN, ES, "USA", "USA", "États-Unis", "Estados Unidos", "Stati Uniti"),          # 94
]

AFRICA_ROWS = [
    ("ALG", AR, FR, "Algerien", "Algeria", "Algérie", "Argelia", "Algeria"),               # 95
    ("ANG", PT, 0, "Angola", "Angola", "Angola", "Angola", "Angola"),                      # 96
    ("BEN", FR, 0, "Benin", "Benin", "Bénin", "Benín", "Benin"),                           # 97
    ("BOT", EN, 0, "Botsuana", "Botswana", "Botswana", "Botsuana", "Botswana"),            # 98
    ("BFA", FR, 0, "Burkina Faso", "Burkina Faso", "Burkina Faso", "Burkina Faso",
     "Burkina Faso"),                                                                      # 99
    ("BDI", FR, SW, "Burundi", "Burundi", "Burundi", "Burundi", "Burundi"),                # 100
    ("CMR", FR, EN, "Kamerun", "Cameroon", "Cameroun", "Camerún", "Camerun"),              # 101
    ("CPV", PT, 0, "Kap Verde", "Cape Verde", "Cap-Vert", "Cabo Verde", "Capo Verde"),     # 102
    ("CTA", FR, 0, "Zentralafrikanische Republik", "Central African Republic",
     "République centrafricaine", "República Centroafricana",
     "Repubblica Centrafricana"),                                                          # 103
    ("CHA", FR, AR, "Tschad", "Chad", "Tchad", "Chad", "Ciad"),                            # 104
    ("COM", FR, AR, "Komoren", "Comoros", "Comores", "Comoras", "Comore"),                 # 105
    ("CGO", FR, 0, "Kongo", "Congo", "Congo", "Congo", "Congo"),                           # 106
    ("COD", FR, SW, "DR Kongo", "DR Congo", "RD Congo", "RD del Congo", "RD del Congo"),   # 107
    ("CIV", FR, 0, "Elfenbeinküste", "Côte d'Ivoire", "Côte d'Ivoire", "Costa de Marfil",
     "Costa d'Avorio"),                                                                    # 108
    ("DJI", FR, AR, "Dschibuti", "Djibouti", "Djibouti", "Yibuti", "Gibuti"),              # 109
    ("EGY", AR, EN, "Ägypten", "Egypt", "Égypte", "Egipto", "Egitto"),                     # 110
    ("EQG", ES, FR, "Äquatorialguinea", "Equatorial Guinea", "Guinée équatoriale",
     "Guinea Ecuatorial", "Guinea Equatoriale"),                                           # 111
    ("ERI", AR, EN, "Eritrea", "Eritrea", "Érythrée", "Eritrea", "Eritrea"),               # 112
    ("ETH", AM, EN, "Äthiopien", "Ethiopia", "Éthiopie", "Etiopía", "Etiopia"),            # 113
    ("GAB", FR, 0, "Gabun", "Gabon", "Gabon", "Gabón", "Gabon"),                           # 114
    ("GAM", EN, 0, "Gambia", "Gambia", "Gambie", "Gambia", "Gambia"),                      # 115
    ("GHA", EN, 0, "Ghana", "Ghana", "Ghana", "Ghana", "Ghana"),                           # 116
    ("GUI", FR, 0, "Guinea", "Guinea", "Guinée", "Guinea", "Guinea"),                      # 117
    ("GNB", PT, 0, "Guinea-Bissau", "Guinea-Bissau", "Guinée-Bissau", "Guinea-Bisáu",
     "Guinea-Bissau"),                                                                     # 118
    ("KEN", SW, EN, "Kenia", "Kenya", "Kenya", "Kenia", "Kenya"),                          # 119
    ("LES", EN, 0, "Lesotho", "Lesotho", "Lesotho", "Lesoto", "Lesotho"),                  # 120
    ("LBR", EN, 0, "Liberia", "Liberia", "Liberia", "Liberia", "Liberia"),                 # 121
    ("LBY", AR, 0, "Libyen", "Libya", "Libye", "Libia", "Libia"),                          # 122
    ("MAD", FR, 0, "Madagaskar", "Madagascar", "Madagascar", "Madagascar", "Madagascar"),  # 123
    ("MWI", EN, 0, "Malawi", "Malawi", "Malawi", "Malaui", "Malawi"),                      # 124
    ("MLI", FR, 0, "Mali", "Mali", "Mali", "Malí", "Mali"),                                # 125
    ("MTN", AR, FR, "Mauretanien", "Mauritania", "Mauritanie", "Mauritania", "Mauritania"),  # 126
    ("MRI", EN, FR, "Mauritius", "Mauritius", "Maurice", "Mauricio", "Mauritius"),         # 127
    ("MAR", AR, FR, "Marokko", "Morocco", "Maroc", "Marruecos", "Marocco"),                # 128
    ("MOZ", PT, 0, "Mosambik", "Mozambique", "Mozambique", "Mozambique", "Mozambico"),     # 129
    ("NAM", EN, DE, "Namibia", "Namibia", "Namibie", "Namibia", "Namibia"),                # 130
    ("NIG", FR, 0, "Niger", "Niger", "Niger", "Níger", "Niger"),                           # 131
    ("NGA", EN, 0, "Nigeria", "Nigeria", "Nigeria", "Nigeria", "Nigeria"),                 # 132
    ("RWA", FR, EN, "Ruanda", "Rwanda", "Rwanda", "Ruanda", "Ruanda"),                     # 133
    ("STP", PT, 0, "São Tomé und Príncipe", "São Tomé and Príncipe", "Sao Tomé-et-Principe",
     "Santo Tomé y Príncipe", "São Tomé e Príncipe"),                                      # 134
    ("SEN", FR, 0, "Senegal", "Senegal", "Sénégal", "Senegal", "Senegal"),                 # 135
    ("SEY", EN, FR, "Seychellen", "Seychelles", "Seychelles", "Seychelles", "Seychelles"),  # 136
    ("SLE", EN, 0, "Sierra Leone", "Sierra Leone", "Sierra Leone", "Sierra Leona",
     "Sierra Leone"),                                                                      # 137
    ("SOM", AR, 0, "Somalia", "Somalia", "Somalie", "Somalia", "Somalia"),                 # 138
    ("RSA", EN, 0, "Südafrika", "South Africa", "Afrique du Sud", "Sudáfrica", "Sudafrica"),  # 139
    ("SUD", AR, EN, "Sudan", "Sudan", "Soudan", "Sudán", "Sudan"),                         # 140
    ("SWZ", EN, 0, "Swasiland", "Swaziland", "Swaziland", "Suazilandia", "Swaziland"),     # 141
    ("TAN", SW, EN, "Tansania", "Tanzania", "Tanzanie", "Tanzania", "Tanzania"),           # 142
    ("TOG", FR, 0, "Togo", "Togo", "Togo", "Togo", "Togo"),                                # 143
    ("TUN", AR, FR, "Tunesien", "Tunisia", "Tunisie", "Túnez", "Tunisia"),                 # 144
    ("UGA", EN, SW, "Uganda", "Uganda", "Ouganda", "Uganda", "Uganda"),                    # 145
    ("ZAM", EN, 0, "Sambia", "Zambia", "Zambie", "Zambia", "Zambia"),                      # 146
    ("ZIM", EN, 0, "Simbabwe", "Zimbabwe", "Zimbabwe", "Zimbabue", "Zimbabwe"),            # 147
]

ASIA_ROWS = [
    ("AFG", FA, 0, "Afghanistan", "Afghanistan", "Afghanistan", "Afganistán", "Afghanistan"),  # 148
    ("AUS", EN, 0, "Australien", "Australia", "Australie", "Australia", "Australia"),      # 149
    ("BHR", AR, 0, "Bahrain", "Bahrain", "Bahreïn", "Baréin", "Bahrein"),                  # 150
    ("BAN", BN, EN, "Bangladesch", "Bangladesh", "Bangladesh", "Bangladés", "Bangladesh"),  # 151
    ("BHU", EN, NE, "Bhutan", "Bhutan", "Bhoutan", "Bután", "Bhutan"),                     # 152
    ("BRU", MS, EN, "Brunei", "Brunei", "Brunei", "Brunéi", "Brunei"),                     # 153
    ("CAM", KH, FR, "Kambodscha", "Cambodia", "Cambodge", "Camboya", "Cambogia"),          # 154
    ("CHN", ZH, 0, "China", "China PR", "Chine", "China", "Cina"),                         # 155
    ("TPE", ZH, 0, "Chinesisch Taipeh", "Chinese Taipei", "Taipei chinois", "China Taipéi",
     "Taipei Cinese"),                                                                     # 156
    ("GUM", EN, 0, "Guam", "Guam", "Guam", "Guam", "Guam"),                                # 157
    ("HKG", ZH, EN, "Hongkong", "Hong Kong", "Hong Kong", "Hong Kong", "Hong Kong"),       # 158
    ("IND", HI, EN, "Indien", "India", "Inde", "India", "India"),                          # 159
    ("IDN", MS, 0, "Indonesien", "Indonesia", "Indonésie", "Indonesia", "Indonesia"),      # 160
    ("IRN", FA, 0, "Iran", "Iran", "Iran", "Irán", "Iran"),                                # 161
    ("IRQ", AR, 0, "Irak", "Iraq", "Irak", "Irak", "Iraq"),                                # 162
    ("JPN", JA, 0, "Japan", "Japan", "Japon", "Japón", "Giappone"),                        # 163
    ("JOR", AR, 0, "Jordanien", "Jordan", "Jordanie", "Jordania", "Giordania"),            # 164
    ("KAZ", KK, RU, "Kasachstan", "Kazakhstan", "Kazakhstan", "Kazajistán", "Kazakistan"),  # 165
    ("PRK", KO, 0, "Nordkorea", "Korea DPR", "Corée du Nord", "Corea del Norte",
     "Corea del Nord"),                                                                    # 166
    ("KOR", KO, 0, "Südkorea", "Korea Republic", "Corée du Sud", "Corea del Sur",
     "Corea del Sud"),                                                                     # 167
    ("KUW", AR, 0, "Kuwait", "Kuwait", "Koweït", "Kuwait", "Kuwait"),                      # 168
    ("KGZ", KY, RU, "Kirgisistan", "Kyrgyzstan", "Kirghizistan", "Kirguistán",
     "Kirghizistan"),                                                                      # 169
    ("LAO", LO, 0, "Laos", "Laos", "Laos", "Laos", "Laos"),                                # 170
    ("LIB", AR, FR, "Libanon", "Lebanon", "Liban", "Líbano", "Libano"),                    # 171
    ("MAC", ZH, PT, "Macau", "Macau", "Macao", "Macao", "Macao"),                          # 172
    ("MAS", MS, EN, "Malaysia", "Malaysia", "Malaisie", "Malasia", "Malesia"),             # 173
    ("MDV", EN, 0, "Malediven", "Maldives", "Maldives", "Maldivas", "Maldive"),            # 174
    ("MGL", MN, RU, "Mongolei", "Mongolia", "Mongolie", "Mongolia", "Mongolia"),           # 175
    ("MYA", MY, EN, "Myanmar", "Myanmar", "Myanmar", "Myanmar", "Myanmar"),                # 176
    ("NEP", NE, EN, "Nepal", "Nepal", "Népal", "Nepal", "Nepal"),                          # 177
    ("OMA", AR, 0, "Oman", "Oman", "Oman", "Omán", "Oman"),                                # 178
    ("PAK", UR, EN, "Pakistan", "Pakistan", "Pakistan", "Pakistán", "Pakistan"),           # 179
    ("PLE", AR, 0, "Palästina", "Palestine", "Palestine", "Palestina", "Palestina"),       # 180
    ("PHI", TL, EN, "Philippinen", "Philippines", "Philippines", "Filipinas", "Filippine"),  # 181
    ("QAT", AR, 0, "Katar", "Qatar", "Qatar", "Catar", "Qatar"),                           # 182
    ("KSA", AR, 0, "Saudi-Arabien", "Saudi Arabia", "Arabie saoudite", "Arabia Saudí",
     "Arabia Saudita"),                                                                    # 183
    ("SIN", EN, MS, "Singapur", "Singapore", "Singapour", "Singapur", "Singapore"),        # 184
    ("SRI", EN, 0, "Sri Lanka", "Sri Lanka", "Sri Lanka", "Sri Lanka", "Sri Lanka"),       # 185
    ("SYR", AR, 0, "Syrien", "Syria", "Syrie", "Siria", "Siria"),                          # 186
    ("TJK", FA, RU, "Tadschikistan", "Tajikistan", "Tadjikistan", "Tayikistán",
     "Tagikistan"),                                                                        # 187
    ("THA", TH, 0, "Thailand", "Thailand", "Thaïlande", "Tailandia", "Thailandia"),        # 188
    ("TKM", TR, RU, "Turkmenistan", "Turkmenistan", "Turkménistan", "Turkmenistán",
     "Turkmenistan"),                                                                      # 189
    ("UAE", AR, EN, "Vereinigte Arabische Emirate", "United Arab Emirates",
     "Émirats arabes unis", "Emiratos Árabes Unidos", "Emirati Arabi Uniti"),              # 190
    ("UZB", UZ, RU, "Usbekistan", "Uzbekistan", "Ouzbékistan", "Uzbekistán", "Uzbekistan"),  # 191
    ("VIE", VI, 0, "Vietnam", "Vietnam", "Viêt Nam", "Vietnam", "Vietnam"),                # 192
    ("YEM", AR, 0, "Jemen", "Yemen", "Yémen", "Yemen", "Yemen"),                           # 193
]

OCEANIA_ROWS = [
    ("ASA", EN, 0, "Amerikanisch-Samoa", "American Samoa", "Samoa américaines",
     "Samoa Americana", "Samoa Americane"),                                                # 194
    ("COK", EN, 0, "Cookinseln", "Cook Islands", "Îles Cook", "Islas Cook", "Isole Cook"),  # 195
    ("FIJ", EN, HI, "Fidschi", "Fiji", "Fidji", "Fiyi", "Figi"),                           # 196
    ("KIR", EN, 0, "Kiribati", "Kiribati", "Kiribati", "Kiribati", "Kiribati"),            # 197
    ("NCL", FR, 0, "Neukaledonien", "New Caledonia", "Nouvelle-Calédonie",
     "Nueva Caledonia", "Nuova Caledonia"),                                                # 198
    ("NZL", EN, 0, "Neuseeland", "New Zealand", "Nouvelle-Zélande", "Nueva Zelanda",
     "Nuova Zelanda"),                                                                     # 199
    ("PNG", EN, 0, "Papua-Neuguinea", "Papua New Guinea", "Papouasie-Nouvelle-Guinée",
     "Papúa Nueva Guinea", "Papua Nuova Guinea"),                                          # 200
    ("SAM", EN, 0, "Samoa", "Samoa", "Samoa", "Samoa", "Samoa"),                           # 201
    ("SOL", EN, 0, "Salomonen", "Solomon Islands", "Îles Salomon", "Islas Salomón",
     "Isole Salomone"),                                                                    # 202
    ("TAH", FR, 0, "Tahiti", "Tahiti", "Tahiti", "Tahití", "Tahiti"),                      # 203
    ("TGA", EN, 0, "Tonga", "Tonga", "Tonga", "Tonga", "Tonga"),                           # 204
    ("TUV", EN, 0, "Tuvalu", "Tuvalu", "Tuvalu", "Tuvalu", "Tuvalu"),                      # 205
    ("VAN", FR, EN, "Vanuatu", "Vanuatu", "Vanuatu", "Vanuatu", "Vanuatu"),                # 206
]

CONTINENTS = [
    (EUROPE, EUROPE_ROWS),
    (SOUTH_AMERICA, SOUTH_AMERICA_ROWS),
    (NORTH_AMERICA, NORTH_AMERICA_ROWS),
    (AFRICA, AFRICA_ROWS),
    (ASIA, ASIA_ROWS),
    (OCEANIA, OCEANIA_ROWS),
]

# Numbers the program itself relies on; the build stops when a row has moved.
FIXED = {
    1: "ALB", 3: "ARM", 5: "AZE", 6: "BLR", 9: "BUL", 10: "CRO", 12: "CZE", 13: "DEN",
    14: "ENG", 15: "EST", 16: "FRO", 17: "FIN", 18: "FRA", 20: "GEO", 21: "GER",
    22: "GRE", 23: "HUN", 24: "ISL", 27: "ITA", 28: "LVA", 30: "LTU", 34: "NED",
    36: "NOR", 37: "POL", 38: "POR", 39: "ROU", 40: "RUS", 43: "SVK", 44: "SVN",
    45: "ESP", 46: "SWE", 48: "TUR", 49: "UKR", 142: "TAN", 155: "CHN", 160: "IDN",
    163: "JPN", 165: "KAZ", 167: "KOR", 169: "KGZ", 173: "MAS", 175: "MGL", 177: "NEP",
    186: "SYR", 188: "THA", 191: "UZB", 192: "VIE",
}

COUNTRY_COUNT = 206


def countries():
    """(index, continent, row) for every country, in file order."""
    out = []
    for continent, rows in CONTINENTS:
        for row in rows:
            out.append((len(out) + 1, continent, row))
    return out


def check(table):
    if len(table) != COUNTRY_COUNT:
        sys.exit("expected %d countries, have %d" % (COUNTRY_COUNT, len(table)))
    codes = set()
    for index, _continent, row in table:
        code, main, second, *names = row
        if code in codes:
            sys.exit("country %d: code %s used twice" % (index, code))
        codes.add(code)
        if len(code) != CODE_MAX or not code.isascii() or not code.isupper():
            sys.exit("country %d: bad code %r" % (index, code))
        if not 1 <= main <= 62 or not 0 <= second <= 62 or main == second:
            sys.exit("country %d: bad languages %d, %d" % (index, main, second))
        if len(names) != 5:
            sys.exit("country %d: %d names" % (index, len(names)))
        for name in names:
            if not name or len(name) > NAME_MAX or name != name.strip() or "," in name \
                    or '"' in name:
                sys.exit("country %d: bad name %r" % (index, name))
            name.encode("cp1252")  # raises on characters the program cannot hold
    for index, code in FIXED.items():
        if table[index - 1][2][0] != code:
            sys.exit("country %d must be %s, is %s" % (index, code, table[index - 1][2][0]))


def render(table):
    lines = [HEADER]
    for _index, continent, row in table:
        code, main, second, *names = row
        lines.append(",".join(names))
        lines.append(",".join([code] * 5))
        lines.append(",".join(["0"] * 5))   # per-language attribute, carried unchanged
        lines.append(str(continent))
        lines.append(str(main))
        lines.append(str(second))
        lines.append("0")                   # extra continent number, carried unchanged
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "data", "install", "database",
                                                     "countries.sav")
    table = countries()
    check(table)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(render(table))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
