#!/usr/bin/env python3
"""Writes the names files of the installation: MaleNames.txt, FemaleNames.txt and
Surnames.txt in data/install/database/.

Each file is a list of names grouped by language number (docs/countries.md): a line
"%<number>" opens a group, every following line up to the next "%" line is one name
of that group. Group 0 is the fallback for languages without names of their own, so
it mixes the others. Every group is opened explicitly (the game and the editor
disagree about the group of names before the first "%" line), there are no empty
lines (one reader skips them, the other takes them as names), no name appears twice
in a group, and first names fit 15 and surnames 19 characters (the widths of the
person records). Windows-1252, CR LF; the same tables give the same bytes.

Common names come first; the surname lists are filled up with names built from
stems and endings typical of the language.

Usage: make_names.py [OUTPUT_DIR]   (default: data/install/database)
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
from languages import DA, DE, EN, ES, FR, IT, NL, NO, PL, PT, RU, SV, TR

FIRST_NAME_MAX = 15
SURNAME_MAX = 19


def words(text):
    return text.split()


MALE = {
    DE: words("""
        Alexander Andreas Anton Arne Benedikt Benjamin Bernd Björn Christian Christoph
        Daniel David Dennis Dieter Dirk Dominik Elias Emil Erik Fabian Felix Florian
        Frank Franz Friedrich Georg Gerhard Gregor Günter Hans Heiko Heinz Helmut
        Hendrik Holger Ingo Jakob Jan Jannik Jens Joachim Johannes Jonas Jörg Julian
        Jürgen Kai Karl Kevin Klaus Konrad Konstantin Lars Leon Lothar Lukas Lutz
        Manfred Manuel Marcel Marco Mario Markus Martin Mathias Max Maximilian Michael
        Moritz Niklas Nils Norbert Olaf Oliver Pascal Patrick Paul Peter Philipp Ralf
        Rainer Reinhard René Robert Robin Roland Rolf Rüdiger Sascha Sebastian Simon
        Stefan Steffen Sven Thomas Thorsten Tim Timo Tobias Torsten Ulrich Uwe Volker
        Werner Wilhelm Wolfgang Yannick
    """),
    EN: words("""
        Aaron Adam Adrian Alan Alex Andrew Anthony Ashley Ben Billy Bobby Brandon
        Brian Callum Carl Charlie Chris Colin Connor Craig Daniel Darren David Dean
        Dominic Douglas Duncan Edward Elliot Ethan Frank Gareth Gary George Glenn
        Graham Harry Henry Ian Jack Jake Jamie Jason Jermaine Joe Joel John Jonathan
        Jordan Joseph Josh Keith Kevin Kieran Kyle Lee Leon Lewis Liam Luke Marcus
        Mark Martin Matthew Michael Mike Nathan Neil Nicholas Nigel Oliver Owen Paul
        Peter Philip Phil Richard Robbie Robert Ross Ryan Sam Scott Sean Shane Simon
        Stephen Steve Stuart Terry Theo Thomas Tom Tony Trevor Wayne William
    """),
    FR: words("""
        Adrien Alain Alexandre Alexis Antoine Arnaud Arthur Aurélien Baptiste Benoît
        Bernard Bertrand Bruno Cédric Charles Christophe Claude Clément Cyril Damien
        Daniel David Denis Didier Dominique Emmanuel Éric Étienne Fabien Florent
        Francis François Frédéric Gaël Gérard Gilles Grégory Guillaume Hervé Hugo
        Jacques Jean Jérémy Jérôme Johan Jonathan Joseph Julien Kévin Laurent Lionel
        Loïc Louis Luc Lucas Marc Marcel Mathieu Maxime Michel Mickaël Nicolas Noël
        Olivier Pascal Patrice Patrick Paul Philippe Pierre Quentin Raphaël Rémi
        Renaud Robert Romain Samuel Sébastien Serge Stéphane Sylvain Thierry Thomas
        Vincent Xavier Yann Yannick Yoann Yves
    """),
    ES: words("""
        Adrián Alberto Alejandro Alfonso Álvaro Andrés Ángel Antonio Borja Carlos César
        Cristian Daniel David Diego Eduardo Emilio Enrique Ernesto Esteban Federico
        Felipe Fernando Francisco Gabriel Gerardo Gonzalo Guillermo Gustavo Héctor
        Hugo Ignacio Iker Iván Jaime Javier Jesús Joaquín Jorge José Juan Julián Julio
        Leonardo Lorenzo Lucas Luis Manuel Marcos Mario Martín Mateo Miguel Nicolás
        Óscar Pablo Pedro Rafael Ramón Raúl Ricardo Roberto Rodrigo Rubén Salvador
        Santiago Sergio Tomás Vicente Víctor Xavi
    """),
    IT: words("""
        Alberto Alessandro Alessio Andrea Angelo Antonio Carlo Christian Claudio
        Cristiano Daniele Dario Davide Domenico Edoardo Emanuele Enrico Fabio Fabrizio
        Federico Filippo Francesco Franco Gabriele Giacomo Gianluca Gianluigi
        Giancarlo Gianni Giorgio Giovanni Giulio Giuseppe Ivan Leonardo Lorenzo Luca
        Luciano Luigi Manuel Marco Mario Massimo Matteo Mattia Maurizio Michele Mirko
        Nicola Paolo Pietro Raffaele Riccardo Roberto Salvatore Samuele Sergio
        Simone Stefano Tommaso Umberto Valerio Vincenzo Vittorio
    """),
    PT: words("""
        Adriano Afonso Alexandre André António Armando Artur Bernardo Bruno Carlos
        Cláudio Cristiano Daniel David Diogo Duarte Eduardo Fábio Fernando Filipe
        Francisco Gabriel Gonçalo Guilherme Hélder Henrique Hugo Joaquim João Jorge
        José Leandro Lucas Luís Marcelo Márcio Mário Miguel Nélson Nuno Paulo Pedro
        Rafael Renato Ricardo Rodrigo Rogério Rui Sérgio Simão Thiago Tiago Vasco
        Vítor Wagner
    """),
    NL: words("""
        Arjen Arie Bart Bas Bram Cornelis Daan Dennis Dirk Edwin Erik Frank Frenkie
        Gerrit Hans Hendrik Jaap Jan Jasper Jeroen Joost Jordi Joris Kees Klaas Koen
        Lars Luuk Maarten Marco Mark Martijn Matthijs Niels Patrick Pieter Remco Rick
        Rob Robin Roel Ruud Sander Sjoerd Stefan Sven Teun Thijs Tim Tom Vincent
        Wesley Willem Wim Wouter
    """),
    SV: words("""
        Anders Andreas Axel Björn Carl Daniel David Emil Erik Filip Fredrik Gustav
        Henrik Hugo Isak Jakob Joakim Johan Jonas Karl Kim Lars Linus Ludvig Magnus
        Marcus Martin Mattias Mikael Niklas Olof Oscar Patrik Per Peter Rasmus Robin
        Sebastian Simon Stefan Tobias Viktor
    """),
    DA: words("""
        Anders Bent Christian Daniel Emil Esben Frederik Henrik Jakob Jens Jesper Jonas
        Kasper Lars Lasse Mads Magnus Martin Mikkel Morten Niels Nikolaj Ole Peter Poul
        Rasmus Simon Søren Thomas Tobias Troels Ulrik Viktor
    """),
    NO: words("""
        Anders Arne Bjørn Eirik Espen Even Fredrik Geir Håkon Henning Jan Jonas Kjetil
        Kristian Lars Magnus Martin Morten Ole Petter Rune Sindre Stian Sverre Thomas
        Tor Tore Trond Vegard Øyvind
    """),
    PL: words("""
        Adam Adrian Andrzej Arkadiusz Artur Bartosz Damian Dariusz Dawid Grzegorz Hubert
        Jacek Jakub Jan Janusz Jaroslaw Jerzy Kamil Karol Krystian Krzysztof Lukasz
        Maciej Marcin Marek Mariusz Mateusz Michal Mikolaj Pawel Piotr Przemyslaw
        Radoslaw Rafal Robert Sebastian Slawomir Szymon Tomasz Wojciech Zbigniew
    """),
    RU: words("""
        Aleksandr Aleksei Anatoli Andrei Anton Artem Boris Denis Dmitri Egor Evgeni
        Fedor Igor Ilya Ivan Kirill Konstantin Maksim Mikhail Nikita Nikolai Oleg Pavel
        Roman Ruslan Sergei Stanislav Vadim Valeri Vasili Viktor Vitali Vladimir
        Vladislav Yuri
    """),
    TR: words("""
        Ahmet Ali Arda Burak Can Cem Emre Emir Engin Erkan Eren Fatih Hakan Hasan
        Hüseyin Ibrahim Kaan Kemal Mehmet Murat Mustafa Okan Onur Ömer Osman Selçuk
        Serkan Sinan Tolga Tuncay Umut Volkan Yasin Yusuf
    """),
}

FEMALE = {
    DE: words("""
        Andrea Angelika Anja Anna Annika Barbara Birgit Carina Christina Claudia
        Daniela Doris Elena Elisabeth Emma Eva Franziska Gabriele Hannah Heike Helga
        Ines Jana Jessica Johanna Julia Karin Katharina Kerstin Laura Lea Lena Lisa
        Maria Marie Martina Melanie Michaela Monika Nadine Nicole Petra Sabine Sandra
        Sarah Silke Simone Sophie Stefanie Susanne Tanja Ursula Vanessa
    """),
    EN: words("""
        Abigail Alice Amanda Amy Anna Beth Charlotte Chloe Claire Daisy Danielle
        Elizabeth Ellie Emily Emma Evie Fiona Grace Hannah Helen Holly Isabel Jade
        Jane Jennifer Jessica Julie Karen Kate Katie Laura Lauren Lily Lucy Megan
        Mia Natalie Olivia Rachel Rebecca Sarah Sophie Stacey Susan Victoria Zoe
    """),
    FR: words("""
        Agnès Amélie Anne Aurélie Camille Caroline Catherine Céline Chantal Chloé
        Christine Claire Delphine Élise Émilie Florence Hélène Isabelle Julie
        Juliette Laura Léa Louise Manon Margaux Marie Mathilde Nathalie Océane
        Pauline Sandrine Sophie Stéphanie Sylvie Valérie Véronique Virginie
    """),
    ES: words("""
        Alba Alicia Ana Andrea Beatriz Carla Carmen Claudia Cristina Elena Eva Isabel
        Laura Lucía Marta María Mercedes Natalia Nuria Paula Pilar Raquel Rocío Rosa
        Sara Silvia Sofía Teresa Valeria Verónica
    """),
    IT: words("""
        Alessandra Alessia Anna Antonella Beatrice Chiara Cristina Elena Elisa
        Federica Francesca Giorgia Giulia Ilaria Laura Lucia Maria Martina Monica
        Paola Roberta Sara Serena Silvia Simona Sofia Valentina Veronica
    """),
    PT: words("""
        Ana Beatriz Bruna Carolina Catarina Cláudia Daniela Filipa Gabriela Inês
        Joana Juliana Larissa Leonor Luana Mariana Marta Patrícia Raquel Rita Sara
        Sofia Teresa Vanessa
    """),
    NL: words("""
        Anke Anne Annemiek Bente Daphne Eline Emma Esther Eva Femke Fleur Ilse Inge
        Iris Janneke Julia Lieke Lisa Lotte Marieke Merel Nina Noor Roos Sanne Sophie
        Tessa Vera
    """),
    SV: words("Anna Ebba Elin Elsa Emma Frida Hanna Ida Johanna Karin Klara Lina Linnea "
              "Maja Maria Moa Nora Sara Sofia Therese"),
    DA: words("Anne Camilla Charlotte Freja Ida Julie Karen Kirsten Line Louise Maria Mette "
              "Pernille Signe Sofie Trine"),
    NO: words("Anne Emma Hilde Ingeborg Ingrid Kari Kristin Marit Nora Sigrid Silje Thea"),
    PL: words("Agnieszka Aleksandra Anna Barbara Dorota Ewa Joanna Julia Karolina Katarzyna "
              "Magdalena Malgorzata Marta Monika Natalia Paulina Weronika Zofia"),
    RU: words("Anastasia Anna Daria Ekaterina Elena Irina Ksenia Maria Natalia Olga Polina "
              "Sofia Svetlana Tatiana Vera Yulia"),
    TR: words("Ayse Büsra Derya Ebru Elif Emine Esra Fatma Gamze Merve Özge Seda Selin "
              "Zeynep"),
}

SURNAMES = {
    DE: words("""
        Müller Schmidt Schneider Fischer Weber Meyer Wagner Becker Schulz Hoffmann
        Schäfer Koch Bauer Richter Klein Wolf Schröder Neumann Schwarz Zimmermann
        Braun Krüger Hofmann Hartmann Lange Schmitt Werner Schmitz Krause Meier
        Lehmann Schmid Schulze Maier Köhler Herrmann König Walter Mayer Huber Kaiser
        Fuchs Peters Lang Scholz Möller Weiß Jung Hahn Schubert Vogel Friedrich Keller
        Günther Frank Berger Winkler Roth Beck Lorenz Baumann Franke Albrecht Schuster
        Simon Ludwig Böhm Winter Kraus Martin Schumacher Krämer Vogt Stein Jäger Otto
        Sommer Groß Seidel Heinrich Brandt Haas
    """),
    EN: words("""
        Smith Jones Williams Taylor Brown Davies Evans Wilson Thomas Johnson Roberts
        Robinson Thompson Wright Walker White Edwards Hughes Green Hall Lewis Harris
        Clarke Patel Jackson Wood Turner Martin Cooper Hill Ward Morris Moore Clark
        Lee King Baker Harrison Morgan Allen James Scott Phillips Watson Davis Parker
        Price Bennett Young Griffiths Mitchell Kelly Cook Carter Richardson Bailey
        Collins Bell Shaw Murphy Miller Cox Richards Khan Marshall Anderson Simpson
        Ellis Adams Singh Begum Wilkinson Foster Chapman Powell Webb Rogers Gray
        Mason Ali Hunt Hussain Campbell Matthews Owen Palmer Holmes Mills Barnes
    """),
    FR: words("""
        Martin Bernard Thomas Petit Robert Richard Durand Dubois Moreau Laurent Simon
        Michel Lefèvre Leroy Roux David Bertrand Morel Fournier Girard Bonnet Dupont
        Lambert Fontaine Rousseau Vincent Muller Lefebvre Faure André Mercier Blanc
        Guérin Boyer Garnier Chevalier François Legrand Gauthier Garcia Perrin Robin
        Clément Morin Nicolas Henry Roussel Mathieu Gautier Masson Marchand Duval
        Denis Dumont Marie Lemaire Noël Meyer Dufour Meunier Brun Blanchard Giraud
        Joly Rivière Lucas Brunet Gaillard Barbier Arnaud Martinez Gérard Roche
        Renard Schmitt Roy Leroux Colin Vidal Caron Picard Roger Fabre Aubert Lemoine
    """),
    ES: words("""
        García Fernández González Rodríguez López Martínez Sánchez Pérez Gómez Martín
        Jiménez Ruiz Hernández Díaz Moreno Muñoz Álvarez Romero Alonso Gutiérrez
        Navarro Torres Domínguez Vázquez Ramos Gil Ramírez Serrano Blanco Molina
        Morales Suárez Ortega Delgado Castro Ortiz Rubio Marín Sanz Núñez Iglesias
        Medina Garrido Cortés Castillo Santos Lozano Guerrero Cano Prieto Méndez Cruz
        Calvo Gallego Vidal León Márquez Herrera Peña Flores Cabrera Campos Vega
        Fuentes Carrasco Diez Caballero Reyes Nieto Aguilar Pascual Santana Herrero
        Lorenzo Montero Hidalgo Giménez Ibáñez Ferrer Durán Santiago Benítez Mora
    """),
    IT: words("""
        Rossi Russo Ferrari Esposito Bianchi Romano Colombo Ricci Marino Greco Bruno
        Gallo Conti De_Luca Mancini Costa Giordano Rizzo Lombardi Moretti Barbieri
        Fontana Santoro Mariani Rinaldi Caruso Ferrara Galli Martini Leone Longo
        Gentile Martinelli Vitale Lombardo Serra Coppola De_Santis D'Angelo Marchetti
        Parisi Villa Conte Ferraro Ferri Fabbri Bianco Marini Grasso Valentini
        Messina Sala De_Angelis Gatti Pellegrini Palumbo Sanna Farina Rizzi Monti
        Cattaneo Morelli Amato Silvestri Mazza Testa Grassi Pellegrino Carbone
        Giuliani Benedetti Barone Rossetti Caputo Montanari Guerra Palmieri Bernardi
        Martino Fiore De_Rosa Ferretti Bellini Basile Riva Donati Piras Vitali
    """),
    PT: words("""
        Silva Santos Ferreira Pereira Oliveira Costa Rodrigues Martins Jesus Sousa
        Fernandes Gonçalves Gomes Lopes Marques Alves Almeida Ribeiro Pinto Carvalho
        Teixeira Moreira Correia Mendes Nunes Soares Vieira Monteiro Cardoso Rocha
        Raposo Neves Coelho Cruz Cunha Pires Ramos Reis Simões Antunes Matos Fonseca
        Machado Araújo Barbosa Tavares Lourenço Castro Figueiredo Azevedo Freitas
        Henriques Lima Moura Magalhães Baptista Campos Brito Nascimento Sá Barros
        Amaral Borges Fernandes Andrade Miranda Paiva Vaz Quintas Duarte Faria
    """),
    NL: words("""
        de_Jong Jansen de_Vries van_den_Berg van_Dijk Bakker Janssen Visser Smit
        Meijer de_Boer Mulder de_Groot Bos Vos Peters Hendriks van_Leeuwen Dekker
        Brouwer de_Wit Dijkstra Smits de_Graaf van_der_Meer van_der_Linden
        Kok Jacobs de_Haan Vermeulen van_den_Heuvel van_der_Veen van_den_Broek
        de_Bruijn de_Bruin van_der_Heijden Schouten van_Beek Willems van_Vliet
        van_de_Ven Hoekstra Maas Verhoeven Koster van_Dam van_der_Wal Prins
        Blom Huisman Peeters de_Jonge Kuipers van_Veen Post Kuiper Veenstra
        Kramer van_den_Brink Scholten van_Wijk Postma Martens Vink de_Ruiter
    """),
    SV: words("""
        Andersson Johansson Karlsson Nilsson Eriksson Larsson Olsson Persson Svensson
        Gustafsson Pettersson Jonsson Jansson Hansson Bengtsson Jönsson Lindberg
        Jakobsson Magnusson Olofsson Lindström Lindqvist Lindgren Axelsson Berg
        Bergström Lundberg Lind Lundgren Lundqvist Mattsson Berglund Fredriksson
        Sandberg Henriksson Forsberg Sjöberg Wallin Engström Eklund Danielsson Lundin
        Håkansson Björk Bergman Gunnarsson Holm Wikström Samuelsson Isaksson Fransson
        Bergqvist Nyström Holmberg Arvidsson Löfgren Söderberg Nyberg Blomqvist
    """),
    DA: words("""
        Jensen Nielsen Hansen Pedersen Andersen Christensen Larsen Sørensen Rasmussen
        Jørgensen Petersen Madsen Kristensen Olsen Thomsen Christiansen Poulsen
        Johansen Møller Mortensen Knudsen Jakobsen Mikkelsen Olesen Frederiksen Laursen
        Henriksen Lund Eriksen Holm Kristiansen Clausen Simonsen Svendsen Andreasen
        Iversen Jeppesen Vestergaard Mogensen Nissen Lauridsen Kjær Bertelsen Dahl
        Bach Steffensen Østergaard Nørgaard
    """),
    NO: words("""
        Hansen Johansen Olsen Larsen Andersen Pedersen Nilsen Kristiansen Jensen Karlsen
        Johnsen Pettersen Eriksen Berg Haugen Hagen Johannessen Andreassen Jacobsen Dahl
        Jørgensen Halvorsen Henriksen Lund Sørensen Moen Gundersen Iversen Strand
        Solberg Svendsen Eide Knutsen Martinsen Paulsen Bakken Kristoffersen Mathisen
        Lie Amundsen Rasmussen Lunde Bakke Berge Moe Nygård Fredriksen Solheim Holm
    """),
    PL: words("""
        Nowak Kowalski Wisniewski Wójcik Kowalczyk Kaminski Lewandowski Zielinski
        Szymanski Wozniak Dabrowski Kozlowski Jankowski Mazur Kwiatkowski Wojciechowski
        Krawczyk Kaczmarek Piotrowski Grabowski Zajac Pawlowski Michalski Król Wieczorek
        Jablonski Wróbel Nowakowski Majewski Olszewski Jaworski Stepien Malinowski
        Górski Adamczyk Dudek Nowicki Pawlak Sikora Walczak Baran Rutkowski Michalak
        Szewczyk Ostrowski Tomaszewski Pietrzak Zalewski Wróblewski
    """),
    RU: words("""
        Ivanov Smirnov Kuznetsov Popov Vasiliev Petrov Sokolov Mikhailov Novikov Fedorov
        Morozov Volkov Alekseev Lebedev Semenov Egorov Pavlov Kozlov Stepanov Nikolaev
        Orlov Andreev Makarov Nikitin Zakharov Zaitsev Soloviev Borisov Yakovlev
        Grigoriev Romanov Vorobiev Sergeev Kuzmin Frolov Aleksandrov Dmitriev Korolev
        Gusev Kiselev Ilyin Maksimov Polyakov Sorokin Vinogradov Kovalev Belov Medvedev
        Antonov Tarasov Zhukov Baranov Filippov Komarov Davydov Belyaev Gerasimov
        Bogdanov Osipov Sidorov Matveev Titov Markov Mironov Krylov Kulikov Karpov
        Vlasov Melnikov Denisov
    """),
    TR: words("""
        Yilmaz Kaya Demir Sahin Çelik Yildiz Yildirim Öztürk Aydin Özdemir Arslan Dogan
        Kiliç Aslan Çetin Kara Koç Kurt Özkan Simsek Polat Özcan Korkmaz Çakir Erdogan
        Yavuz Acar Aktas Güler Yalçin Günes Bozkurt Bulut Keskin Ünal Turan Gül Özer
        Isik Kaplan Avci Sari Tas Aksoy Tekin Ates Yüksel Uysal Karaca Erdem Çiftçi
        Altun Karakaya Kilinç Sönmez Aydogan Tunç Duman Bayram Ekinci Yücel Balci Akin
    """),
}

# Stems and endings for invented surnames, combined stem by stem.
SURNAME_PARTS = {
    DE: (words("Alt Bach Berg Brun Busch Eich Feld Fried Grün Hag Hart Hein Holz Horn "
               "Kirch Lind Mühl Ross Sonn Stein Strass Wald Wies Wolf"),
         words("mann er hofer berger bauer huber inger kamp brink haus rath")),
    EN: words("Ash Black Brad Brook Craw Dal Fair Hart Hol Lang Marsh North Rad Red "
              "Shel Stan Thorn Whit Wood Wes Ald Bur Cam Dun"),
    FR: (words("Bel Ber Beau Chau Char Fau Gar Lam Mar Mor Pel Rou Vil Bou Cor Dor "
               "Fer Gir Mal Sau Tour Val"),
         words("ier and eau in on et ard ot as elle ault")),
    ES: (words("Alba Bar Cas Cor Gal Mar Mon Pe Ro Val Vi Al Ca Es Fo Ma Ri Sal Tor "
               "Ur Zu Ba"),
         words("ero ado illo ares anco eda ino era uelo ona iz")),
    IT: (words("Ber Bon Cal Cap Cas Fer Gal Lom Mar Mor Ros San Ter Vit Zan Bel Car "
               "Del Pel Tor Bar Fal"),
         words("ini elli etti ardi oni ucci ati ello otti ari one")),
    PT: (words("Al Bar Car Fon Gou Mar Mon Per Ri San Tei Vas Cos Fer Lou Mel Pai Quei "
               "Ser Tor Val Bra"),
         words("eira inho ado elo ães oso ares ança ido ões al")),
    NL: (words("Berg Dijk Veen Hout Beek Bosch Dam Meer Kamp Rijn Zand Brug Hof Linde "
               "Sloot Wijn Kerk Molen Akker Heide Water Steen"),
         words("stra man huis hoven ink sma ga ers")),
    SV: (words("Berg Lind Lund Sjö Holm Ek Ny Sand Gran Fors Ask Hag Dal Sten Björk Al"),
         words("ström berg qvist gren lund mark dahl blad")),
    DA: (words("Bjerre Dam Fog Gram Hjort Kirke Lyng Mølle Nør Øster Sønder Vester Skov "
               "Bro Hol Kær"),
         words("gaard holm lund bæk sted berg")),
    NO: (words("Berg Dal Hau Hol Lund Sol Strand Vik Nes Fjell Myr Bø Sand Skog Aas Ny"),
         words("heim berg dal vik nes land bakken lie")),
    PL: (words("Kowal Nowa Zaj Wis Kamin Lewan Grab Jasin Sobcz Kraw Mal Olsz Bor Czar "
               "Dom Gor"),
         words("ski czyk iak ewicz owski ak")),
    RU: (words("Bel Vor Gol Kuz Med Sok Vol Zhur Ros Lug Mor Kras Lap Bur Chern Shir"),
         words("ov in ikov enko yev anov")),
    TR: (words("Kara Ak Öz Yil Er Gök Al Demir Tas Kurt Kal Bay Kay Tun Sar Ay"),
         words("can soy türk kaya dag oglu demir han")),
}
ENGLISH_ENDINGS = words("ford ley ton well wood by field worth ham ridge")

SURNAME_TARGET = 320  # each main group; the smaller ones stop when their parts run out


def built_surnames(lang):
    parts = SURNAME_PARTS[lang]
    stems, endings = (parts, ENGLISH_ENDINGS) if lang == EN else parts
    names = []
    for i, ending in enumerate(endings):
        for j in range(len(stems)):
            # Shift the stems per ending so that the cut at the target mixes them all.
            stem = stems[(j + 3 * i) % len(stems)]
            name = stem + ending
            if lang == NL and ending in ("huis", "hoven"):
                name = "van_" + name
            names.append(name)
    return names


def unique(names):
    seen = set()
    out = []
    for name in names:
        if name not in seen:
            seen.add(name)
            out.append(name)
    return out


def surnames(lang):
    names = unique(SURNAMES[lang] + built_surnames(lang))
    return names[:SURNAME_TARGET]


def fallback(groups, take):
    """Group 0: the first names of every language in turn, so no language dominates."""
    mixed = []
    for k in range(take):
        for lang in sorted(groups):
            if k < len(groups[lang]):
                mixed.append(groups[lang][k])
    return unique(mixed)


def render(groups, limit, what):
    lines = []
    for lang in sorted(groups):
        names = groups[lang]
        if not names:
            sys.exit("%s: group %d is empty" % (what, lang))
        lines.append("%%%d" % lang)
        for name in names:
            # The tables write "_" for a blank so that words() keeps particles together.
            name = name.replace("_", " ")
            if len(name) > limit or name != name.strip() or "  " in name \
                    or name.startswith("%"):
                sys.exit("%s: bad name %r in group %d" % (what, name, lang))
            try:
                name.encode("cp1252")
            except UnicodeEncodeError:
                sys.exit("%s: %r in group %d is not Windows-1252" % (what, name, lang))
            lines.append(name)
        if len(set(names)) != len(names):
            sys.exit("%s: group %d repeats a name" % (what, lang))
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = argv[1] if len(argv) > 1 else os.path.join(root, "data", "install", "database")
    male = {lang: unique(names) for lang, names in MALE.items()}
    female = {lang: unique(names) for lang, names in FEMALE.items()}
    family = {lang: surnames(lang) for lang in SURNAMES}
    male[0] = fallback(male, 20)
    female[0] = fallback(female, 12)
    family[0] = fallback(family, 30)
    os.makedirs(out, exist_ok=True)
    for name, groups, limit in (("MaleNames.txt", male, FIRST_NAME_MAX),
                                ("FemaleNames.txt", female, FIRST_NAME_MAX),
                                ("Surnames.txt", family, SURNAME_MAX)):
        data = render(groups, limit, name)
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
