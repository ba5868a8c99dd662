#!/usr/bin/env python3
# Writes the picture library data/share/Hilf/pelo.stg: the explanatory drawings beside the input
# masks, in the record language of the library (80-column lines, fields in fixed columns, text in
# CP1252). Each picture is built here from a few drawing helpers; the numbers and the highest
# selection each caller asks for are the registry data/pictures.tsv, which this script follows.
#   make_picture_library.py <source root>          writes the file
#   make_picture_library.py <source root> --check  fails when the file differs from what it writes
import math
import pathlib
import sys

RATIO = 1.28  # the frame beside the masks: 320 x 250 pixels; the picture is 100 x 78 units
HEIGHT = 100.0 / RATIO

SOIL = (222, 200, 160)
SOIL_LINE = (130, 95, 50)
LOWER_SOIL = (200, 175, 135)
WALL = (175, 175, 175)
BLACK = (0, 0, 0)
NAIL = (70, 70, 70)
WATER = (0, 90, 220)
LOAD = (170, 0, 160)
SLIP = (230, 120, 0)
GREEN = (0, 140, 60)
GREY = (120, 120, 120)


class Picture:
    def __init__(self, number, title):
        self.number = number
        self.lines = [f"PICT {number:5d}", f"HOEH {RATIO:10.4f}"]
        self.groups = set()
        if title:
            self.rgb(BLACK)
            self.text(3, 6, title, 5.5)

    def rgb(self, colour):
        r, g, b = colour
        self.lines.append(f"RGBC {r:3d} {g:3d} {b:3d}")

    @staticmethod
    def point(x, y):
        return f"{x:10.4f} {y:10.4f}"

    def poly(self, points, fill=0):
        self.lines.append(f"POLY {len(points):5d} {fill:5d}")
        self.lines += [self.point(x, y) for x, y in points]

    def line(self, points, style=0):
        self.lines.append(f"LINE {len(points):5d} {style:5d}")
        self.lines += [self.point(x, y) for x, y in points]

    def rect(self, x, y, w, h, style=0, fill=0):
        self.lines.append(f"RECT {x:10.4f} {y:10.4f} {w:10.4f} {h:10.4f} {style:5d} {fill:5d}")

    def arrow(self, x1, y1, x2, y2, size=1.0, style=0, fill=1):
        self.lines.append(f"PFEI {x1:10.4f} {y1:10.4f} {x2:10.4f} {y2:10.4f} {size:10.4f} {style:5d} {fill:5d}")

    def circle(self, x, y, r, fill=0):
        # The record's figure: centre (a + c/2, b + d/2), radius sqrt((c/4)^2 + (d/2)^2).
        self.lines.append(f"CIRC {x - 2 * r:10.4f} {y:10.4f} {4 * r:10.4f} {0.0:10.4f} {0:5d} {fill:5d}")

    def text(self, x, y, text, size=4.5):
        text.encode("cp1252")
        assert len(text) <= 80, text
        self.lines.append(f"TEXT {x:10.4f} {y:10.4f} {size:10.4f} {0:5d} {0:5d} {0:5d}")
        self.lines.append(text)

    def group(self, g):
        self.groups.add(g)
        self.lines.append(f"GRUP {g:5d}")

    def end_group(self):
        self.lines.append("GREN")

    # ---- composite drawings -------------------------------------------------------------------
    def dimension(self, x1, y1, x2, y2, label, lx=None, ly=None, size=4.5):
        """A dimension line with arrows at both ends and its label."""
        self.arrow((x1 + x2) / 2, (y1 + y2) / 2, x1, y1, 0.8)
        self.arrow((x1 + x2) / 2, (y1 + y2) / 2, x2, y2, 0.8)
        if lx is None:
            lx, ly = (x1 + x2) / 2 + 1, (y1 + y2) / 2 - 1
        self.text(lx, ly, label, size)

    def arc(self, xc, yc, r, a1, a2, style=0):
        """An arc around (xc, yc) from angle a1 to a2 (degrees, counter-clockwise on screen)."""
        steps = max(2, int(abs(a2 - a1) / 6) + 1)
        pts = []
        for k in range(steps + 1):
            a = math.radians(a1 + (a2 - a1) * k / steps)
            pts.append((xc + r * math.cos(a), yc - r * math.sin(a)))
        self.line(pts, style)

    def in_group(self, g, draw):
        self.group(g)
        draw()
        self.end_group()


# ---- the common cross-section: excavation at the left, soil behind the wall at the right --------
HEAD = (34.0, 18.0)
FOOT = (30.0, 60.0)
THICK = 3.0
TOP = 18.0
FLOOR = 60.0
ROWS = [24.0, 34.0, 44.0, 54.0]
NAIL_ANGLE = 12.0
NAIL_LENGTH = 40.0


def wall_x(y):
    return FOOT[0] + (HEAD[0] - FOOT[0]) * (FLOOR - y) / (FLOOR - TOP)


def nail_end(y, length=NAIL_LENGTH, angle=NAIL_ANGLE):
    a = math.radians(angle)
    x0 = wall_x(y)
    return x0 + length * math.cos(a), y + length * math.sin(a)


def soil(p, layers=False):
    p.rgb(SOIL)
    p.poly([(0, FLOOR), (FOOT[0], FLOOR), (HEAD[0], TOP), (100, TOP), (100, HEIGHT), (0, HEIGHT)], 1)
    if layers:
        p.rgb(LOWER_SOIL)
        p.poly([(0, 66), (FOOT[0], 66), (60, 48), (100, 44), (100, HEIGHT), (0, HEIGHT)], 1)
    p.rgb(SOIL_LINE)
    p.line([(0, FLOOR), (FOOT[0], FLOOR)])
    p.line([(HEAD[0], TOP), (100, TOP)])


def wall(p):
    p.rgb(WALL)
    p.poly([(FOOT[0] - THICK, FLOOR), FOOT, HEAD, (HEAD[0] - THICK, TOP)], 1)


def nails(p, rows=ROWS, length=NAIL_LENGTH, angle=NAIL_ANGLE, anchors=False):
    for y in rows:
        x0 = wall_x(y)
        x1, y1 = nail_end(y, length, angle)
        p.rgb(NAIL)
        p.line([(x0 - THICK, y), (x1, y1)])
        p.rect(x0 - THICK - 1.2, y - 1.6, 1.2, 3.2, 0, 1)
        if anchors:
            a = math.radians(angle)
            xb, yb = x0 + (length - 12) * math.cos(a), y + (length - 12) * math.sin(a)
            p.poly([(xb, yb - 1.0), (x1, y1 - 1.0), (x1, y1 + 1.0), (xb, yb + 1.0)], 1)


def scene(p, layers=False, with_nails=True, anchors=False):
    soil(p, layers)
    wall(p)
    if with_nails:
        nails(p, anchors=anchors)


def axes(p, x=4.0, y=74.0, x_label_above=False):
    """The small coordinate cross of the task: x to the right, y upward; the x is written above its
    arrow where a dimension line runs on along the arrow."""
    p.rgb(BLACK)
    p.arrow(x, y, x + 9, y, 0.8)
    p.arrow(x, y, x, y - 9, 0.8)
    p.text(x + 9.5, y - 2 if x_label_above else y + 1, "x", 4)
    p.text(x - 1, y - 10, "y", 4)


def point_mark(p, x, y, r=1.2):
    p.circle(x, y, r, 1)


def point_picture(number, title, x, y, name):
    """A point of the cross-section with its x and y (groups 0 and 1)."""
    p = Picture(number, title)
    scene(p, with_nails=False)
    axes(p, x_label_above=True)
    p.rgb(BLACK)
    point_mark(p, x, y)
    p.text(x + 2, y - 2, name, 4.5)
    # The labels stand clear of their dashed lines (a text reaches a quarter of its height below).
    p.in_group(0, lambda: (p.line([(4, 74), (x, 74)], 1), p.line([(x, y), (x, 74)], 1),
                           p.text((4 + x) / 2 + 3, 72.5, "x", 4.5)))
    p.in_group(1, lambda: (p.line([(4, y), (x, y)], 1), p.text(6, y - 2.5, "y", 4.5)))
    return p


def polyline_picture(number, title, pts, colour, label, dashed=0, labels=("x (m)", "y (m)"), label_at=(3, 12),
                     y_label_below=False):
    """A polyline of the task with its points numbered; its x and y columns as groups 0 and 1. The
    y label goes below its dimension line where the polyline runs just above it."""
    p = Picture(number, title)
    scene(p, with_nails=False)
    axes(p)
    p.rgb(colour)
    p.line(pts, dashed)
    for i, (x, y) in enumerate(pts, 1):
        p.rgb(colour)
        point_mark(p, x, y, 0.9)
        p.rgb(BLACK)
        p.text(x + 0.5, y - 2, str(i), 4)
    x, y = pts[2]
    p.in_group(0, lambda: (p.line([(x, y), (x, 74)], 1), p.text(x + 1, 72, "x = " + labels[0], 4.5)))
    p.in_group(1, lambda: (p.line([(4, y), (x, y)], 1),
                           p.text(6, y + 5.5 if y_label_below else y - 1.5, "y = " + labels[1], 4.5)))
    p.rgb(BLACK)
    p.text(label_at[0], label_at[1], label, 4)
    return p


def build():
    pics = []

    # ---- the page "Wand" -------------------------------------------------------------------
    pics.append(point_picture(2, "Kopfpunkt der Wand (x, y in m)", HEAD[0], HEAD[1], "Kopfpunkt"))
    pics.append(point_picture(3, "Fußpunkt der Wand (x, y in m)", FOOT[0], FOOT[1], "Fußpunkt"))

    p = Picture(4, "Dicke der Wand d (m)")
    scene(p, with_nails=False)
    p.in_group(0, lambda: p.dimension(wall_x(40) - THICK, 40, wall_x(40), 40, "d", wall_x(40) - 3, 37))
    p.rgb(BLACK)
    p.text(40, 40, "Spritzbetonschale", 4.5)
    pics.append(p)

    p = Picture(5, "Wichte der Wand (kN/m³)")
    scene(p, with_nails=False)
    p.in_group(0, lambda: (p.arrow(wall_x(36) - 1.5, 33, wall_x(36) - 1.5, 45, 1.2),
                           p.text(40, 38, "Eigengewicht der Schale", 4.5),
                           p.text(40, 44, "G = Wichte x Dicke x Höhe", 4.5)))
    pics.append(p)

    pics.append(polyline_picture(6, "Geländeoberfläche im Endzustand", [(2, FLOOR), (FOOT[0], FLOOR), (HEAD[0], TOP),
                                 (65, TOP), (98, 12)], SOIL_LINE, "Punkte von links nach rechts"))

    p = Picture(7, "Bezeichnung der Bodenschichten")
    scene(p, layers=True, with_nails=False)
    p.in_group(0, lambda: (p.text(60, 32, "Schicht 1: Schluff", 4.5), p.text(60, 60, "Schicht 2: Kies", 4.5)))
    p.rgb(BLACK)
    p.text(3, 76, "Der Name erscheint in Legende und Ausdruck", 4)
    pics.append(p)

    p = polyline_picture(8, "Unterkante einer Bodenschicht", [(2, 66), (FOOT[0], 66), (60, 48), (98, 44)], SOIL_LINE,
                         "Schicht liegt über ihrer Unterkante")
    p.rgb(BLACK)
    p.text(60, 36, "Schicht 1", 4.5)
    p.text(60, 62, "Schicht 2", 4.5)
    pics.append(p)

    p = Picture(9, "Bodenkennwerte einer Schicht")
    p.rgb(SOIL)
    p.rect(20, 20, 40, 30, 0, 1)
    p.rgb(SOIL_LINE)
    p.rect(20, 20, 40, 30)
    p.in_group(0, lambda: p.text(63, 22, "Wichte (kN/m³)", 4.5))
    p.in_group(1, lambda: p.text(63, 30, "Wichte unter Auftrieb (kN/m³)", 4.5))
    p.in_group(2, lambda: p.text(63, 38, "Kohäsion c (kN/m²)", 4.5))
    p.in_group(3, lambda: (p.text(63, 46, "Reibungswinkel (°)", 4.5), p.line([(22, 48), (50, 34)]),
                           p.arc(22, 48, 10, 0, 27)))
    p.rgb(WATER)
    p.line([(20, 34), (60, 34)], 1)
    p.text(22, 33, "GW", 4)
    pics.append(p)

    p = polyline_picture(10, "Grundwasserlinie", [(2, 64), (FOOT[0], 64), (55, 32), (98, 28)], WATER,
                         "Wasserspiegel, Punkte von links")
    pics.append(p)

    p = Picture(11, "Linienlasten auf der Geländeoberfläche")
    scene(p)
    axes(p)
    p.in_group(0, lambda: (p.line([(60, TOP), (60, 74)], 1), p.text(61, 72, "x (m)", 4.5)))
    p.in_group(1, lambda: (p.arrow(60, 6, 60, TOP - 0.5, 1.5), p.text(62, 10, "P (kN/m)", 4.5)))
    p.in_group(2, lambda: p.text(62, 13.5, "ständig / veränderlich", 4))
    p.in_group(3, lambda: p.text(62, 17, "wirkt ab Bauzustand", 4))
    pics.append(p)

    p = Picture(12, "Horizontalabstand der Nägel/Anker (m)")
    p.rgb(WALL)
    p.rect(10, 14, 80, 56, 0, 1)
    p.rgb(BLACK)
    p.text(12, 76, "Ansicht der Wand", 4)
    for row in range(4):
        for col in range(6):
            p.rgb(NAIL)
            p.rect(16 + col * 13, 20 + row * 13, 2.4, 2.4, 0, 1)
    p.in_group(0, lambda: p.dimension(17.2, 66, 30.2, 66, "Abstand b", 18, 64))
    pics.append(p)

    p = Picture(13, "Flächenlasten (trapezförmig)")
    scene(p)
    axes(p)
    p.rgb(LOAD)
    p.poly([(50, TOP), (50, 10), (85, 5), (85, TOP)], 0)
    for x in (50, 61.7, 73.3, 85):
        p.arrow(x, 10 - (x - 50) / 7, x, TOP - 0.5, 1.0)
    p.in_group(0, lambda: (p.line([(50, TOP), (50, 74)], 1), p.text(44, 72, "x-Anf.", 4.5)))
    p.in_group(1, lambda: (p.line([(85, TOP), (85, 74)], 1), p.text(86, 72, "x-Ende", 4.5)))
    p.in_group(2, lambda: p.text(40, 9, "Last A", 4.5))
    p.in_group(3, lambda: p.text(86, 5, "Last E", 4.5))
    p.in_group(4, lambda: p.text(55, 14.5, "veränderlich?", 4))
    p.in_group(5, lambda: p.text(55, 24, "wirkt ab Bauzustand", 4))
    pics.append(p)

    p = Picture(15, "Abstand der 1. Reihe von der Oberkante (m)")
    scene(p)
    p.in_group(0, lambda: p.dimension(20, TOP, 20, ROWS[0], "a0", 14, (TOP + ROWS[0]) / 2 + 1))
    pics.append(p)

    p = Picture(16, "Abstand der Reihen ab Reihe 2 (m)")
    scene(p)
    p.in_group(0, lambda: (p.dimension(20, ROWS[0], 20, ROWS[1], "a", 16, 30),
                           p.dimension(20, ROWS[1], 20, ROWS[2], "a", 16, 40)))
    pics.append(p)

    p = Picture(18, "Randabstand der Bewehrung (m)")
    p.rgb(WALL)
    p.rect(20, 20, 60, 30, 0, 1)
    p.rgb(BLACK)
    p.text(3, 16, "luftseitig", 4.5)
    p.text(3, 58, "erdseitig", 4.5)
    for x in range(26, 78, 8):
        p.circle(x, 25, 0.9, 1)
        p.circle(x, 45, 0.9, 1)
    p.in_group(0, lambda: p.dimension(84, 20, 84, 25, "c luftseitig", 85, 23))
    p.in_group(1, lambda: p.dimension(84, 45, 84, 50, "c erdseitig", 85, 48))
    pics.append(p)

    p = Picture(20, "Länge und Neigung der Nägel/Anker")
    scene(p)
    y = ROWS[1]
    x0 = wall_x(y)
    x1, y1 = nail_end(y)
    p.in_group(0, lambda: p.dimension(x0, y - 5, x1, y1 - 5, "Länge L (m)", (x0 + x1) / 2, y - 6))
    # The inclination is measured from the wall's normal, which the wall's batter tilts
    # below the horizontal.
    batter = math.degrees(math.atan((HEAD[0] - FOOT[0]) / (FLOOR - TOP)))
    normal = (x0 + 25 * math.cos(math.radians(batter)), y + 25 * math.sin(math.radians(batter)))
    p.in_group(1, lambda: (p.line([(x0, y), normal], 1), p.arc(x0, y, 18, -NAIL_ANGLE, -batter),
                           p.text(x0 + 19, y + 6, "Neigung (°)", 4.5),
                           p.text(normal[0] + 1, normal[1] + 1, "Normale der Wand", 4)))
    pics.append(p)

    def grade_table(number, title, steels, concretes, first_steel, first_concrete):
        p = Picture(number, title)
        p.rgb(BLACK)
        p.text(5, 16, "Betonstahl", 5)
        p.text(52, 16, "Beton", 5)
        for i, name in enumerate(steels):
            p.in_group(first_steel + i, lambda name=name, i=i: p.text(5, 24 + i * 6, name, 4.5))
        for i, name in enumerate(concretes):
            p.in_group(first_concrete + i, lambda name=name, i=i: p.text(52, 24 + i * 6, name, 4.5))
        p.rgb(BLACK)
        p.text(5, 76, "rot: die gewählte Güte", 4)
        return p

    pics.append(grade_table(22, "Baustoffe nach ON B 4700", ["Bst 220", "Bst 420", "Bst 500", "Bst 550", "Bst 600"],
                            ["B20 (C 16/20)", "B25 (C 20/25)", "B30 (C 25/30)", "B40", "B50 (C 40/50)",
                             "B60 (C 50/60)"], 0, 5))

    p = Picture(23, "Nagelkraft (Grenzkraft, kN/m)")
    scene(p)
    y = ROWS[1]
    x0 = wall_x(y)
    p.in_group(0, lambda: (
        [p.arrow(x0 + 8 + 7 * k, y + 1.5 * math.tan(math.radians(NAIL_ANGLE)) * 0 + (8 + 7 * k) * 0.21 - 3,
                 x0 + 4 + 7 * k, y + (4 + 7 * k) * 0.21 - 3, 0.7) for k in range(5)],
        p.text(55, 28, "Mantelreibung längs des Nagels", 4.5)))
    pics.append(p)

    p = Picture(24, "Neigung der Rückseite des Nagelkörpers (°)")
    scene(p)
    p.rgb(GREY)
    p.line([(HEAD[0] + 34, TOP), (FOOT[0] + 40, FLOOR + 8)], 1)
    p.in_group(0, lambda: (p.line([(HEAD[0] + 34, TOP), (HEAD[0] + 34, FLOOR)], 1),
                           p.arc(HEAD[0] + 34, TOP, 20, -90, -80), p.text(HEAD[0] + 36, 44, "Neigung", 4.5),
                           p.text(HEAD[0] + 36, 49, "gegen die Lotrechte", 4)))
    pics.append(p)

    p = Picture(25, "Lage des Knickpunkts (2 Gleitkörper)")
    for dx, label, g in ((0, "innen", 0), (50, "Rand", 1)):
        p.rgb(SOIL)
        p.poly([(dx + 2, 60), (dx + 14, 60), (dx + 16, 20), (dx + 48, 20), (dx + 48, 70), (dx + 2, 70)], 1)
        p.rgb(WALL)
        p.poly([(dx + 12, 60), (dx + 14, 60), (dx + 16, 20), (dx + 14, 20)], 1)
        kx = dx + 28 if g == 0 else dx + 38
        p.rgb(NAIL)
        for y in (28, 38, 48):
            p.line([(dx + 15, y), (dx + 38, y + 5)])
        p.in_group(g, lambda kx=kx, dx=dx, label=label: (p.line([(dx + 14, 60), (kx, 50), (dx + 47, 20)]),
                                                         p.line([(kx, 50), (kx, 20)], 1), point_mark(p, kx, 50, 1),
                                                         p.text(dx + 4, 76, "Knickpunkt " + label, 4.5)))
    pics.append(p)

    p = Picture(26, "Form der Kopfplatte")
    p.in_group(0, lambda: (p.circle(28, 40, 14), p.text(18, 66, "Kreis", 5)))
    p.in_group(1, lambda: (p.rect(58, 26, 28, 28), p.text(62, 66, "Rechteck", 5)))
    pics.append(p)

    p = Picture(27, "Kreisförmige Kopfplatte")
    p.rgb(BLACK)
    p.circle(50, 40, 16)
    p.circle(50, 40, 2, 1)
    p.in_group(0, lambda: p.dimension(34, 40, 66, 40, "Durchmesser (m)", 38, 37))
    pics.append(p)

    p = Picture(28, "Rechteckige Kopfplatte")
    p.rgb(BLACK)
    p.rect(34, 22, 32, 32)
    p.circle(50, 38, 2, 1)
    p.in_group(0, lambda: p.dimension(34, 60, 66, 60, "Länge a (m)", 40, 58))
    p.in_group(1, lambda: p.dimension(72, 22, 72, 54, "Breite b (m)", 74, 38))
    pics.append(p)

    p = Picture(30, "Umlagerung des Erddrucks")
    figures = [("Dreieck", [(0, 0), (0, 30), (12, 30)]), ("Rechteck", [(0, 0), (0, 30), (8, 30), (8, 0)]),
               ("Trapez", [(0, 0), (0, 30), (10, 30), (10, 10)]), ("umgelagert", [(0, 0), (0, 30), (4, 30), (10, 20),
                                                                             (10, 8), (4, 0)])]
    for i, (name, pts) in enumerate(figures):
        dx = 6 + i * 24

        def fig(dx=dx, pts=pts, name=name):
            p.line([(dx, 20), (dx, 56)])
            p.poly([(dx + x, 22 + y) for x, y in pts])
            p.text(dx - 2, 66, name, 4)
        p.in_group(i, fig)
    pics.append(p)

    p = Picture(31, "Erddruck und Schnittkräfte der Schale")
    scene(p)
    p.rgb(LOAD)
    p.poly([(wall_x(TOP) - THICK, TOP), (wall_x(TOP) - THICK - 8, 30), (wall_x(FLOOR) - THICK - 10, FLOOR),
            (FOOT[0] - THICK, FLOOR)])
    p.in_group(0, lambda: (p.text(2, 12, "Erddruck auf die Schale", 4.5),
                           p.text(40, 74, "Schale als Balken auf den Nagelköpfen", 4)))
    pics.append(p)

    def slip_scene(p, two=False):
        scene(p)
        p.rgb(SLIP)
        if two:
            p.line([FOOT, (62, 52), (92, TOP)])
            p.line([(62, 52), (62, TOP)], 1)
        else:
            p.line([FOOT, (60, 40), (80, TOP)])

    p = Picture(32, "Kreisförmige Gleitfläche")
    scene(p)
    p.rgb(SLIP)
    p.arc(40, 10, 51, -101.3, -9)
    p.in_group(0, lambda: (p.arrow(66, 30, 58, 46, 1.2), p.text(68, 30, "Teilsicherheiten", 4.5),
                           p.text(68, 35, "der Einwirkungen", 4.5), p.text(3, 76, "Gleitkreis nach Bishop", 4)))
    pics.append(p)

    p = Picture(33, "Kreisgleitfläche mit Endkeilen")
    scene(p)
    p.rgb(SLIP)
    p.arc(40, 10, 51, -101.3, -20)
    p.in_group(0, lambda: (p.line([(87.9, 27.4), (97, TOP)]), p.text(60, 72, "Endkeil am Gelände", 4.5)))
    pics.append(p)

    def grid(p, x0=45, dx=8, y0=2, dy=4):
        p.rgb(GREEN)
        for i in range(5):
            for k in range(4):
                point_mark(p, x0 + i * dx, y0 + k * dy, 0.6)

    p = Picture(34, "Lage der Kreismittelpunkte")
    scene(p)
    # The grid right of the title and above the ground behind the wall.
    p.in_group(0, lambda: (grid(p, 70, 6, 6, 3), p.text(3, 12, "Raster", 4.5)))
    # The search starts in front of the wall, away from the grid.
    p.in_group(1, lambda: (point_mark(p, 12, 34, 1), p.arrow(12, 34, 20, 28, 0.8), p.arrow(20, 28, 23, 36, 0.8),
                           p.text(3, 76, "automatische Suche", 4.5)))
    pics.append(p)

    p = Picture(35, "Raster der Kreismittelpunkte (Eckpunkte)")
    scene(p)
    grid(p)
    p.rgb(BLACK)
    p.text(40, 2, "P1", 4)
    p.text(78, 17, "P3", 4)
    p.in_group(0, lambda: (p.line([(45, 2), (45, 74)], 1), p.text(40, 74, "x P1", 4)))
    p.in_group(1, lambda: (p.line([(4, 2), (45, 2)], 1), p.text(4, 3, "y P1", 4)))
    p.in_group(2, lambda: (p.line([(77, 14), (77, 74)], 1), p.text(78, 74, "x P3", 4)))
    p.in_group(3, lambda: (p.line([(4, 14), (77, 14)], 1), p.text(4, 13, "y P3", 4)))
    pics.append(p)

    p = Picture(36, "Unterteilung des Rasters")
    grid(p)
    p.rgb(BLACK)
    p.rect(45, 2, 32, 12)
    p.in_group(0, lambda: p.text(45, 22, "horizontal: 4 Felder", 4.5))
    p.in_group(1, lambda: p.text(45, 28, "vertikal: 3 Felder", 4.5))
    pics.append(p)

    p = Picture(37, "Schrittweite der Mittelpunktsuche (m)")
    scene(p)
    p.rgb(GREEN)
    point_mark(p, 52, 8, 1)
    p.in_group(0, lambda: (p.arrow(52, 8, 60, 8, 0.8), p.text(61, 9, "Schritt", 4.5)))
    pics.append(p)

    p = Picture(38, "Grundbruch des Nagelkörpers")
    scene(p)
    p.rgb(GREY)
    p.line([(FOOT[0], FLOOR), (FOOT[0] + 38, FLOOR + 8), (HEAD[0] + 38, TOP)], 1)
    p.in_group(0, lambda: (p.arrow(48, 50, 48, 68, 1.2), p.text(50, 66, "Grundbruch", 4.5)))
    p.in_group(1, lambda: p.text(3, 76, "Verfahren und Beiwerte wählbar", 4))
    p.rgb(SLIP)
    p.arc(18, FLOOR + 2, 12, 180, 350)
    pics.append(p)

    p = Picture(39, "Gleiten des Nagelkörpers")
    scene(p)
    p.in_group(0, lambda: (p.arrow(62, FLOOR + 6, 40, FLOOR + 6, 1.2), p.text(44, 74, "Gleiten in der Sohle", 4.5)))
    pics.append(p)

    p = Picture(40, "Kippen des Nagelkörpers")
    scene(p)
    p.in_group(0, lambda: (p.arc(FOOT[0], FLOOR, 14, 60, 120), point_mark(p, FOOT[0], FLOOR, 1),
                           p.text(36, 74, "Kippen um den Fußpunkt", 4.5)))
    pics.append(p)

    for number, title, on in ((41, "veränderliche Lasten berücksichtigt", True),
                              (42, "veränderliche Lasten nicht berücksichtigt", False)):
        p = Picture(number, title)
        scene(p)
        p.rgb(LOAD)
        p.arrow(70, 6, 70, TOP - 0.5, 1.5)
        p.in_group(0, lambda on=on: (p.text(72, 10, "wirkt" if on else "entfällt", 4.5),
                                     p.text(3, 76, "wenn sie ungünstig wirken" if on else "nur ständige Lasten", 4)))
        pics.append(p)

    p = Picture(44, "Bauzustände (Aushubstufen)")
    scene(p)
    p.rgb(BLACK)
    for k, y in enumerate((30, 40, 50), 1):
        p.line([(2, y), (wall_x(y) - THICK, y)], 1)
        p.text(2, y - 1, f"BZ {k}", 4)
    p.in_group(0, lambda: p.text(44, 68, "Aushubkote (m)", 4.5))
    p.in_group(1, lambda: p.text(44, 72, "eingebaute Nagelreihen", 4.5))
    p.in_group(2, lambda: p.text(44, 76, "eingebaute Ankerreihen", 4.5))
    pics.append(p)

    p = Picture(45, "pellisto: Nagelwand im Schnitt")
    scene(p, layers=True)
    p.rgb(WATER)
    p.line([(0, 64), (FOOT[0], 64), (60, 38), (100, 34)], 1)
    p.rgb(LOAD)
    p.arrow(70, 6, 70, TOP - 0.5, 1.5)
    p.rgb(SLIP)
    p.line([FOOT, (60, 40), (80, TOP)])
    p.in_group(0, lambda: (p.text(3, 14, "Wand", 4.5), p.text(62, 28, "Nägel", 4.5), p.text(72, 10, "Last", 4.5),
                           p.text(3, 70, "Grundwasser", 4.5), p.text(62, 44, "Gleitfläche", 4.5)))
    pics.append(p)

    pics.append(grade_table(46, "Baustoffe nach DIN 1045-1", ["Bst 500"],
                            ["C 12/15", "C 16/20", "C 20/25", "C 25/30", "C 30/37", "C 35/45", "C 40/50",
                             "C 45/55", "C 50/60"], 0, 1))
    pics.append(grade_table(47, "Baustoffe nach EC 2", ["BSt 500A/B", "BSt 550A/B", "BSt 600A"],
                            ["C12/15", "C16/20", "C20/25", "C25/30", "C30/37", "C35/45", "C40/50", "C45/55",
                             "C50/60"], 10, 1))

    p = Picture(51, "Optimierung der Nagellängen")
    scene(p)
    p.in_group(0, lambda: ([p.line([nail_end(y, NAIL_LENGTH), nail_end(y, NAIL_LENGTH + 8)], 1) for y in ROWS],
                           p.text(40, 74, "Längen bis zur verlangten Sicherheit", 4)))
    pics.append(p)

    p = Picture(52, "Verwendete Nagellängen")
    scene(p)
    p.in_group(0, lambda: p.text(3, 76, "eingegebene oder optimierte Längen", 4.5))
    pics.append(p)

    p = Picture(53, "Grundbruch mit optimierten Längen")
    scene(p)
    p.in_group(0, lambda: (p.line([nail_end(y, NAIL_LENGTH + 8) for y in ROWS], 1),
                           p.text(3, 76, "Nagelkörper aus den optimierten Längen", 4)))
    pics.append(p)

    p = Picture(54, "Anzahl der Gleitkörper")
    scene(p)
    p.in_group(0, lambda: (p.line([FOOT, (58, 38), (78, TOP)]), p.text(3, 70, "1 Gleitkörper", 4.5)))
    p.in_group(1, lambda: (p.line([FOOT, (66, 52), (96, TOP)], 1), p.line([(66, 52), (66, TOP)], 1),
                           p.text(3, 76, "2 Gleitkörper", 4.5)))
    pics.append(p)

    # Low enough below the title for the point numbers, the caption right of the x dimension line.
    pics.append(polyline_picture(55, "Geländeoberfläche im Anfangszustand", [(2, 14), (HEAD[0], 14), (65, 16),
                                 (98, 14)], SOIL_LINE, "vor dem Aushub", dashed=1, label_at=(67, 24),
                                 y_label_below=True))

    p = Picture(56, "Länge des Ankerkörpers (m)")
    scene(p, anchors=True)
    y = ROWS[1]
    a = math.radians(NAIL_ANGLE)
    x0 = wall_x(y)
    xb, yb = x0 + (NAIL_LENGTH - 12) * math.cos(a), y + (NAIL_LENGTH - 12) * math.sin(a)
    x1, y1 = nail_end(y)
    p.in_group(0, lambda: p.dimension(xb, yb - 4, x1, y1 - 4, "Ankerkörper", xb, yb - 5))
    pics.append(p)

    p = Picture(57, "Länge der Nagel-/Ankerreihe (m)")
    scene(p)
    y = ROWS[2]
    x0 = wall_x(y)
    x1, y1 = nail_end(y)
    p.in_group(0, lambda: p.dimension(x0, y - 4, x1, y1 - 4, "Länge", (x0 + x1) / 2, y - 5))
    pics.append(p)

    for number, title, label in ((58, "Ankerkraft (kN)", "Ankerkraft"), (59, "Vorspannkraft (kN)", "Vorspannung")):
        p = Picture(number, title)
        scene(p, anchors=True)
        y = ROWS[1]
        x0 = wall_x(y)
        p.in_group(0, lambda x0=x0, y=y, label=label: (p.arrow(x0 - THICK - 1, y, x0 - THICK - 14, y, 1.2),
                                                         p.text(2, y - 3, label, 4.5)))
        pics.append(p)

    p = Picture(60, "Federsteifigkeit (kN/m)")
    scene(p)
    y = ROWS[1]
    x0 = wall_x(y)
    zig = [(x0 - THICK - 2 - k * 2, y + (1.5 if k % 2 else -1.5)) for k in range(7)]
    p.in_group(0, lambda: (p.line([(x0 - THICK, y)] + zig), p.text(2, y - 4, "Feder am Nagelkopf", 4.5)))
    pics.append(p)

    p = Picture(61, "Gleitflächen ermitteln oder nachrechnen")
    slip_scene(p)
    p.in_group(0, lambda: p.text(3, 70, "ermitteln: Suche der maßgebenden Fläche", 4))
    p.in_group(1, lambda: p.text(3, 76, "nachrechnen: vorgegebene Fläche", 4))
    pics.append(p)

    p = Picture(62, "Vorgegebene polygonale Gleitfläche")
    slip_scene(p, two=True)
    axes(p)
    point_mark(p, 62, 52, 1)
    p.in_group(0, lambda: (p.line([(62, 52), (62, 74)], 1), p.text(63, 72, "x Knick", 4.5)))
    p.in_group(1, lambda: (p.line([(4, 52), (62, 52)], 1), p.text(16, 51, "y Knick", 4.5)))
    p.in_group(2, lambda: (p.line([(92, TOP), (92, 74)], 1), p.text(80, 72, "x Ende", 4.5)))
    pics.append(p)

    p = Picture(63, "Vorgegebener Gleitkreis")
    scene(p)
    axes(p)
    p.rgb(SLIP)
    p.arc(40, 10, 51, -101.3, -9)
    point_mark(p, 40, 10, 1)
    p.in_group(0, lambda: (p.line([(40, 10), (40, 74)], 1), p.text(41, 72, "x Mitte", 4.5)))
    p.in_group(1, lambda: (p.line([(4, 10), (40, 10)], 1), p.text(12, 9, "y Mitte", 4.5)))
    p.in_group(2, lambda: (p.line([(40, 10), (40 + 51 * math.cos(math.radians(60)), 10 + 51 * math.sin(math.radians(60)))]),
                           p.text(58, 32, "Radius", 4.5)))
    pics.append(p)

    p = grade_table(64, "Betonstahl nach EC 2 (D)", ["B500A/B"], [], 10, 0)
    pics.append(p)

    p = Picture(65, "Schrittweite des Radius (m)")
    scene(p)
    p.rgb(SLIP)
    p.arc(40, 10, 45, -101.3, -10.2, 1)
    p.arc(40, 10, 51, -101.3, -9)
    c, s = math.cos(math.radians(60)), math.sin(math.radians(60))
    p.in_group(0, lambda: (p.arrow(40 + 45 * c, 10 + 45 * s, 40 + 51 * c, 10 + 51 * s, 0.8), p.text(67, 52, "Schritt", 4.5)))
    pics.append(p)

    p = Picture(66, "Nagelwand")
    scene(p)
    p.in_group(0, lambda: (p.text(55, 28, "Bodennägel, schlaff", 4.5),
                           p.text(55, 34, "über die ganze Länge verpresst", 4)))
    pics.append(p)

    p = Picture(67, "Ankerwand")
    scene(p, anchors=True)
    p.in_group(0, lambda: (p.text(55, 28, "Anker mit Verpresskörper", 4.5), p.text(55, 34, "vorgespannt", 4)))
    pics.append(p)

    p = Picture(69, "Mindestabstand der Nagelköpfe (m)")
    p.rgb(WALL)
    p.rect(10, 14, 80, 56, 0, 1)
    for col in range(4):
        p.rgb(NAIL)
        p.rect(18 + col * 20, 36, 4, 4, 0, 1)
    p.in_group(0, lambda: p.dimension(20, 48, 40, 48, "Abstand", 24, 46))
    pics.append(p)

    p = Picture(70, "Wandabschnitte (von oben nach unten)")
    p.rgb(SOIL)
    p.poly([(0, 66), (20, 66), (24, 50), (40, 50), (44, 32), (60, 32), (64, 14), (100, 14), (100, HEIGHT),
            (0, HEIGHT)], 1)
    p.rgb(WALL)
    for x0, y0, y1 in ((60, 14, 32), (40, 32, 50), (20, 50, 66)):
        p.poly([(x0 - 2, y1), (x0, y1), (x0 + 4, y0), (x0 + 2, y0)], 1)
    p.rgb(BLACK)
    p.text(70, 22, "Abschnitt 1", 4.5)
    p.text(50, 42, "Abschnitt 2", 4.5)
    p.text(30, 60, "Abschnitt 3", 4.5)
    pics.append(p)

    p = Picture(72, "Stahlquerschnitt des Nagels (mm²)")
    p.rgb(GREY)
    p.circle(50, 40, 16, 1)
    p.rgb(NAIL)
    p.circle(50, 40, 6, 1)
    p.in_group(0, lambda: p.text(30, 66, "Querschnitt A des Stahlstabs", 4.5))
    p.rgb(BLACK)
    p.text(68, 30, "Verpressung", 4)
    pics.append(p)

    p = Picture(73, "Dehngrenze des Stahls (N/mm²)")
    p.rgb(BLACK)
    p.arrow(15, 64, 90, 64, 1)
    p.arrow(15, 64, 15, 12, 1)
    p.text(88, 70, "Dehnung", 4)
    p.text(17, 12, "Spannung", 4)
    p.line([(15, 64), (35, 28), (85, 24)])
    p.in_group(0, lambda: (p.line([(15, 28), (35, 28)], 1), p.text(18, 26, "Dehngrenze", 4.5)))
    pics.append(p)

    return pics


def registry(root):
    """Picture number -> the selections asked, from data/pictures.tsv."""
    wanted = {}
    for line in (root / "data" / "pictures.tsv").read_text(encoding="utf-8").split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        first, _, last = fields[1].partition("-")
        wanted[int(fields[0])] = range(int(first), int(last or first) + 1)
    return wanted


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    pics = build()
    wanted = registry(root)
    faults = []
    numbers = [p.number for p in pics]
    for p in pics:
        if p.number not in wanted:
            faults.append(f"picture {p.number} is not in data/pictures.tsv")
    for n, selections in sorted(wanted.items()):
        if n not in numbers:
            faults.append(f"picture {n} of data/pictures.tsv is not drawn")
            continue
        groups = pics[numbers.index(n)].groups
        for s in selections:
            if s > 0 and s - 1 not in groups:
                faults.append(f"picture {n} has no group {s - 1} for selection {s}")
    for line in (l for p in pics for l in p.lines):
        if len(line) > 80:
            faults.append(f"line longer than 80 columns: {line}")
    text = "\r\n".join(l for p in pics for l in p.lines) + "\r\n"
    data = text.encode("cp1252")
    target = root / "data" / "share" / "Hilf" / "pelo.stg"
    if "--check" in sys.argv[2:]:
        if not target.exists() or target.read_bytes() != data:
            faults.append(f"{target} differs from what scripts/make_picture_library.py writes")
    else:
        target.write_bytes(data)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
