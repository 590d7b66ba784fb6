#!/usr/bin/env python3
"""Draws the body parts of every figure and the worn look of every item as SVG sprites.

    scripts/draw-figures.py

writes resources/sprites/Characters/<Folder>/<Model>_<Part>.svg for each hero, enemy and
townsperson model below, and resources/sprites/Characters/Equips/<Item>[_Arms|_Legs].svg for each
item. The files are committed; run this only to change the drawings.

Coordinates: a figure stands on its origin facing +x, one unit here is 0.01 world units, y is up.
Every part is drawn in figure coordinates and cut to the box the rig gives it (PARTS below must
match the part layout in engine/world/FigureRig.cpp). Weapons are drawn upright in their own box.
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "sprites", "Characters")

# Part: (centre x, centre y, width, height), as in the rig's layout, times 100.
PARTS = {
    "SecondaryWeapon": (-24, 71, 10, 60),
    "Cape": (-10, 58, 50, 62),
    "Legs": (0, 20, 34, 40),
    "ArmourLegs": (0, 24, 38, 30),
    "Body": (0, 62, 42, 46),
    "ArmourBody": (0, 63, 48, 42),
    "ArmourArms": (0, 74, 60, 14),
    "Ears": (-15, 104, 10, 14),
    "Head": (2, 104, 38, 34),
    "Hair": (-2, 120, 40, 9),
    "Eyebrows": (10, 110, 16, 2.5),
    "Eyes": (10, 106, 16, 4.5),
    "Mouth": (10, 95, 9, 3),
    "Helmet": (1, 121, 44, 16),
    "PrimaryWeapon": (25, 74, 11, 72),
}

INK = "#2b211d"  # outline of every shape
SW = 1.1  # outline width


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def poly(points, fill, stroke=INK, sw=SW, extra=""):
    return f'<polygon points="{pts(points)}" fill="{fill}" stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"{extra}/>'


def line(points, stroke=INK, sw=SW):
    return f'<polyline points="{pts(points)}" fill="none" stroke="{stroke}" stroke-width="{f(sw)}" stroke-linecap="round" stroke-linejoin="round"/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=SW):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" stroke="{stroke}" stroke-width="{f(sw)}"/>'


def circle(cx, cy, r, fill, stroke="none", sw=0):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{stroke}" stroke-width="{f(sw)}"/>'


def rect(x, y, w, h, fill, stroke=INK, sw=SW, r=0):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}" stroke="{stroke}" stroke-width="{f(sw)}"/>'


def arc(cx, cy, rx, ry, a0, a1, n=16):
    """Points on an ellipse from angle a0 to a1 (degrees, counter-clockwise from +x)."""
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def svg(box, shapes, local=False):
    """An SVG of one part: shapes in figure coordinates (or, local, centred on the box)."""
    cx, cy, w, h = box
    if local:
        cx, cy = 0, 0
    scale = 8
    body = "".join(shapes)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w * scale)}" height="{f(h * scale)}" '
        f'viewBox="0 0 {f(w)} {f(h)}"><g transform="matrix(1 0 0 -1 {f(w / 2 - cx)} {f(h / 2 + cy)})">'
        f"{body}</g></svg>\n"
    )


def shade(hex_colour, k):
    """The colour darker (k < 1) or lighter (k > 1)."""
    r, g, b = (int(hex_colour[i : i + 2], 16) for i in (1, 3, 5))
    if k < 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"


# Head: an ellipse with its face to the front (+x).
HX, HY, HRX, HRY = 2, 104, 17.8, 15.9


def head_shape(skin):
    return ellipse(HX, HY, HRX, HRY, skin)


# ---------------------------------------------------------------------------------------------
# Body parts by kind. Each takes the model's look (a dict) and returns its shapes.


def draw_head(m):
    k = m["kind"]
    s = []
    if k == "skeleton":
        bone = m["skin"]
        s.append(ellipse(HX - 1, HY + 2, HRX - 1, HRY - 2, bone))
        # Jaw, forward and down.
        s.append(poly([(0, 92), (19, 92), (19, 88), (4, 88)], bone))
        s.append(line([(8, 90), (8, 92)], shade(bone, 0.55), 0.8))
        s.append(line([(13, 90), (13, 92)], shade(bone, 0.55), 0.8))
        s.append(poly([(15, 99), (18, 99), (17, 102.5)], INK, INK, 0.5))  # nose hole
        s.append(line([(-12, 112), (-6, 114)], shade(bone, 0.75), 0.8))  # crack
        return s
    if k == "mummy":
        wrap = m["skin"]
        s.append(head_shape(wrap))
        s.append(poly([(1, 102.5), (20, 102.5), (20.2, 108.8), (1.5, 108.8)], m.get("gap", "#3a2c20"), INK, 0.6))
        band = shade(wrap, 0.72)

        def across(y0, y1, x_end=None):
            # A band from the back of the head to the front (or to x_end), inside the outline.
            def half(y):
                return (HRX - 1.2) * math.sqrt(max(0.0, 1 - ((y - HY) / (HRY - 1.2)) ** 2))

            x1 = HX + half(y1) if x_end is None else x_end
            return line([(HX - half(y0), y0), (x1, y1)], band, 0.9)

        for y0 in (93, 97.5, 112.5, 116.5):
            s.append(across(y0 - 2, y0 + 2))
        s.append(across(103, 106, 0))
        if "nemes" in m:
            gold, blue = m["nemes"]
            s.append(poly([(-14, 111), (-16, 92), (-10, 88.5), (-7, 108)], gold))
            for y0 in (93, 98, 103):
                s.append(line([(-14.5, y0), (-8.5, y0 + 1.5)], blue, 1.6))
        return s
    skin = m["skin"]
    hair = m.get("hair")
    # The hair at the back of the head, under the cap of the hair part.
    if hair and m.get("hairBack", True):
        back = arc(HX, HY, HRX + 0.8, HRY + 0.8, 75, 215, 20)
        inner = [(-8, 96), (-4, 104), (0, 113), (6, 118)]
        if m.get("longHair"):
            back = arc(HX, HY, HRX + 0.8, HRY + 0.8, 75, 200, 20) + [(-16, 88.5), (-11, 88)]
            inner = [(-6, 92), (-3, 104), (0, 113), (6, 118)]
        s.append(poly(back + inner, hair))
    if m.get("hood"):
        hood = m["hood"]
        s.append(poly(arc(HX, HY, HRX + 0.6, HRY + 0.6, 60, 250, 22) + [(-4, 90), (0, 112), (12, 118)], hood))
    s.append(head_shape(skin))
    if hair and m.get("hairBack", True):
        s.append(poly(arc(HX, HY, HRX, HRY, 95, 200, 14) + [(-6, 100), (-2, 110), (4, 116)], hair, hair, 0.3))
    if m.get("hood"):
        s.append(poly(arc(HX, HY, HRX, HRY, 80, 215, 14) + [(-4, 94), (-1, 108), (8, 116)], m["hood"], shade(m["hood"], 0.6), 0.8))
        s.append(line([(8, 116), (-1, 108), (-4, 94), (-5, 89)], shade(m["hood"], 0.6), 1.0))
    # The ear on the side of the head, a cheek, the nose at the front.
    if m.get("ears", "round") == "round" and not m.get("hood"):
        s.append(ellipse(-4, 102, 2.6, 3.6, skin, shade(skin, 0.6), 0.9))
        s.append(line([(-4.4, 104), (-3.2, 102.8), (-4, 100.4)], shade(skin, 0.6), 0.6))
    s.append(ellipse(15, 99.5, 2.6, 1.6, m.get("cheek", shade(skin, 0.9)), "none", 0))
    s.append(line([(17.6, 102.6), (18.6, 100.6), (17.2, 100)], shade(skin, 0.6), 0.8))
    if k == "zombie":
        s.append(line([(-10, 95), (-6, 92), (-2, 94)], shade(skin, 0.55), 0.8))  # stitches
        s.append(line([(-8, 92.5), (-7.3, 94.5)], shade(skin, 0.55), 0.6))
        s.append(line([(-5, 92.2), (-4.3, 94.2)], shade(skin, 0.55), 0.6))
        s.append(circle(8, 112, 2, shade(skin, 0.8)))
    if k == "demon":
        s.append(line([(6, 91), (12, 89), (18, 91)], shade(skin, 0.7), 0.8))  # chin
    if m.get("snout"):
        s.append(ellipse(14.5, 96, 5.6, 4.2, shade(skin, 1.3)))  # muzzle
        s.append(ellipse(18.6, 98.6, 1.5, 1.1, INK, "none", 0))
    return s


def draw_ears(m):
    k = m["kind"]
    ears = m.get("ears", "round")
    skin = m["skin"]
    if k in ("skeleton",) or ears == "none" or m.get("hood"):
        return []
    if k == "mummy":
        return [ellipse(-15.5, 104, 2.5, 3.5, skin, INK, 0.9)]
    if ears == "pointed":
        return [poly([(-12, 99), (-12, 108), (-19.5, 110.5)], skin), line([(-13, 101), (-17, 108.5)], shade(skin, 0.6), 0.7)]
    return []  # a round ear is drawn on the side of the head


def draw_hair(m):
    k = m["kind"]
    s = []
    y0 = 115.7  # bottom of the hair part's box
    if m.get("crown"):
        gold = m["crown"]
        s.append(poly([(-11, y0), (14, y0), (15, 124), (10, 119.5), (7, 124), (1.5, 119.5), (-3, 124), (-7, 119.5), (-12, 124)], gold))
        s.append(circle(1.5, 117.6, 1.3, "#c2304a"))
        return s
    if m.get("horns"):
        horn = m["horns"]
        s.append(poly([(-7, y0), (-2, y0), (-7, 121), (-14, 124.2), (-10.5, 120)], horn))
        s.append(poly([(6, y0), (11, y0), (8, 121), (3, 124.2), (4.5, 119.5)], horn))
        return s
    if m.get("circlet"):
        s.append(poly([(-12, y0), (15, y0), (15, 118), (-12, 118)], m["circlet"]))
        s.append(circle(8, 117, 1.2, "#3f7fd1"))
        return s
    if m.get("hood"):
        hood = m["hood"]
        top = [p for p in arc(HX, HY + 0.5, HRX + 0.6, HRY + 3.2, 5, 175, 20) if p[1] >= y0]
        s.append(poly(top, hood))
        return s
    hair = m.get("hair")
    if not hair or k in ("skeleton", "mummy"):
        return s
    if k == "zombie":
        s.append(line([(-8, y0), (-10, 122), (-7, 124)], hair, 1.6))
        s.append(line([(0, 119), (1, 123.5), (4, 124)], hair, 1.6))
        s.append(line([(8, y0), (11, 121), (9, 123.5)], hair, 1.4))
        return s
    outer = [p for p in arc(HX, HY + 0.5, HRX + 1.4, HRY + 3.2, 10, 170, 18) if p[1] >= y0]
    fringe = [(17, y0), (14, 118.5), (11, y0), (7.5, 118.8), (4, y0 + 0.3)]
    s.append(poly(outer + [(-13, y0), (-6, 116.5)] + list(reversed(fringe)), hair))
    s.append(line([(-6, 121), (2, 122.3), (9, 121)], shade(hair, 1.35), 0.8))
    return s


def draw_eyebrows(m):
    k = m["kind"]
    c = m.get("brow", INK)
    if k == "skeleton":
        return [line([(3, 110), (8, 111)], shade(m["skin"], 0.7), 1.2), line([(11.5, 111), (17, 110)], shade(m["skin"], 0.7), 1.2)]
    if k == "mummy":
        return [line([(3, 110), (17, 110.5)], shade(m["skin"], 0.7), 1.2)]
    if m.get("angry"):
        return [line([(3, 111), (7.5, 109.5)], c, 1.4), line([(11.5, 109.3), (17, 111)], c, 1.4)]
    return [line([(3, 110), (5, 110.8), (7.5, 110.3)], c, 1.3), line([(11.5, 110.3), (14, 110.9), (17, 110.2)], c, 1.3)]


def draw_eyes(m):
    k = m["kind"]
    glow = m.get("glow", "#f2d14a")
    if k == "skeleton":
        return [ellipse(5.5, 106, 2.6, 2.0, "#1a1414", "none", 0), ellipse(13.5, 106, 3.0, 2.1, "#1a1414", "none", 0),
                circle(5.8, 106, 0.9, glow), circle(13.8, 106, 1.0, glow)]
    if k == "mummy":
        return [ellipse(5.5, 106, 2.3, 0.9, glow, "none", 0), ellipse(13.5, 106, 2.7, 1.0, glow, "none", 0)]
    if k == "zombie":
        return [ellipse(5.5, 106, 2.0, 1.8, "#e9eed8", INK, 0.7), ellipse(13.5, 106, 2.4, 2.0, "#e9eed8", INK, 0.7),
                circle(6.1, 105.7, 0.6, INK), circle(14.2, 105.6, 0.7, INK)]
    if k == "demon":
        return [ellipse(5.5, 106, 2.1, 1.5, glow, INK, 0.7), ellipse(13.5, 106, 2.5, 1.7, glow, INK, 0.7),
                ellipse(6, 106, 0.45, 1.2, INK, "none", 0), ellipse(14, 106, 0.5, 1.3, INK, "none", 0)]
    iris = m.get("iris", INK)
    return [ellipse(5.8, 106, 1.5, 2.0, iris, "none", 0), ellipse(14, 106, 1.8, 2.1, iris, "none", 0),
            circle(6.3, 106.8, 0.55, "#ffffff"), circle(14.6, 106.9, 0.65, "#ffffff")]


def draw_mouth(m):
    k = m["kind"]
    if k == "skeleton":
        return [rect(6.3, 93.8, 7.4, 2.4, shade(m["skin"], 1.1), INK, 0.6),
                line([(8.8, 93.9), (8.8, 96.1)], INK, 0.5), line([(11.2, 93.9), (11.2, 96.1)], INK, 0.5)]
    if k == "mummy":
        return [line([(7, 95), (13, 95.5)], shade(m["skin"], 0.5), 1.0)]
    if k == "zombie":
        return [poly([(6.5, 95.8), (13.5, 96), (12, 94), (9.5, 94.8), (7.5, 94)], "#3b1e1e", INK, 0.6)]
    if k == "demon":
        return [poly([(6, 96), (14, 96), (12, 94), (8, 94)], "#3b1313", INK, 0.5),
                poly([(7.3, 96), (8.5, 96), (7.9, 94.6)], "#ffffff", "none", 0),
                poly([(11.5, 96), (12.7, 96), (12.1, 94.6)], "#ffffff", "none", 0)]
    if m.get("frown"):
        return [line([(7, 94.2), (10, 95.5), (13, 94.2)], "#6b2c2c", 1.0)]
    return [line([(7, 95.8), (10, 94.4), (13, 95.8)], "#8c3a34", 1.0)]


# Arms hang from the shoulders; the hands sit where the rig's weapons are held.
FRONT_HAND = (16, 48)
BACK_HAND = (-16, 50)


def arms(m, sleeve, skin, front_only=False):
    s = []
    bx, by = BACK_HAND
    fx, fy = FRONT_HAND
    if not front_only:
        s.append(poly([(-15, 80), (-10, 79), (bx + 3, by + 4), (bx - 3, by + 3)], sleeve))
        s.append(circle(bx, by, 3.6, skin, INK, SW))
    s.append(poly([(9, 81), (15, 79), (fx + 3.5, fy + 3), (fx - 3.2, fy + 3.5)], sleeve))
    s.append(circle(fx, fy, 3.8, skin, INK, SW))
    return s


def torso(fill, hem=40):
    return [(-13, 83), (-3, 85.5), (12, 83.5), (14.5, 62), (13.5, hem), (-12, hem), (-13.5, 62)]


def draw_body(m):
    k = m["kind"]
    skin = m["skin"]
    style = m.get("body", "tunic")
    s = []
    if k == "skeleton" and style != "robe":
        bone = skin
        dark = "#2a2326"
        s.append(line([(-15, 80), (BACK_HAND[0], BACK_HAND[1] + 2)], bone, 3.2))
        s.append(circle(*BACK_HAND, 3.0, bone, INK, 0.9))
        s.append(poly([(-3, 84), (3, 84), (3, 44), (-3, 44)], bone))  # spine
        for y0 in (78, 71, 64):
            s.append(line([(-10, y0 - 3), (-10.5, y0 + 1), (0, y0 + 2.5), (10.5, y0 + 1), (10, y0 - 3)], bone, 2.6))
        s.append(poly([(-10, 47), (10, 47), (8, 40), (-8, 40)], bone))  # pelvis
        s.append(circle(0, 43.5, 1.6, dark))
        if style == "breastplate":
            plate = m["plate"]
            s.append(poly([(-12, 82), (12, 82), (13, 60), (0, 55), (-13, 60)], plate))
            s.append(line([(0, 80), (0, 58)], shade(plate, 0.65), 0.9))
            s.append(line([(-9, 74), (-4, 70)], shade(plate, 1.3), 0.9))
        if style == "quiver":
            s.append(line([(-12, 82), (12, 50)], "#6a4325", 2.4))
        s.append(line([(12, 80), (FRONT_HAND[0], FRONT_HAND[1] + 2)], bone, 3.2))
        s.append(circle(*FRONT_HAND, 3.2, bone, INK, 0.9))
        return s
    cloth = m.get("cloth", "#4a6fa5")
    if style in ("robe", "wrap"):
        s.append(poly([(-13, 83), (-3, 85.5), (12, 83.5), (16, 40), (-16, 40)], cloth))
        if style == "wrap":
            band = shade(cloth, 0.72)
            for y0 in (46, 53, 60, 67, 74, 81):
                s.append(line([(-13, y0 - 2), (13, y0 + 1.5)], band, 0.9))
        else:
            s.append(line([(2, 84), (1, 40)], shade(cloth, 0.7), 1.0))
            if "trim" in m:
                s.append(poly([(-12, 48), (14, 48), (14.5, 44), (-12.5, 44)], m["trim"], INK, 0.7))
        s += arms(m, cloth if style == "robe" else cloth, skin)
        return s
    if style == "bare":
        s.append(poly(torso(skin), skin))
        s.append(line([(1, 70), (1, 56)], shade(skin, 0.7), 0.9))
        s.append(line([(-7, 74), (0, 72), (8, 74)], shade(skin, 0.7), 0.9))
        s.append(poly([(-12.5, 48), (14, 48), (13.8, 40), (-12.2, 40)], m.get("loin", "#3b2a22")))
        s += arms(m, skin, skin)
        return s
    if style == "fur":
        s.append(poly(torso(cloth), cloth))
        for x0, y0 in ((-8, 74), (4, 68), (-4, 58), (8, 52)):
            s.append(line([(x0, y0), (x0 + 3, y0 - 3), (x0 + 6, y0)], shade(cloth, 0.7), 0.9))
        s += arms(m, cloth, skin)
        return s
    # A tunic (ragged for the dead) with a belt.
    if style == "rags":
        hem = [(13.5, 44), (10, 40), (6, 44), (1, 39.5), (-4, 44), (-8, 40), (-12, 43)]
        s.append(poly([(-13, 83), (-3, 85.5), (12, 83.5), (14.5, 62)] + hem + [(-13.5, 62)], cloth))
        s.append(poly([(2, 70), (8, 64), (6, 58), (1, 62)], skin, INK, 0.7))  # a tear
        s += arms(m, skin, skin)
        s.append(poly([(9, 81), (15, 79), (17, 70), (11, 72)], cloth))  # torn sleeve
        return s
    s.append(poly(torso(cloth), cloth))
    s.append(poly([(-2, 85), (5, 85.3), (2, 78)], shade(skin, 0.95), INK, 0.8))  # collar
    s.append(poly([(-12.7, 52), (14.2, 52), (14, 47), (-12.5, 47)], m.get("belt", "#5a3b24"), INK, 0.9))
    s.append(rect(2, 47.5, 4, 4, "#d9b34a", INK, 0.6))
    s += arms(m, m.get("sleeve", cloth), skin)
    return s


def draw_legs(m):
    k = m["kind"]
    skin = m["skin"]
    style = m.get("legs", "trousers")
    s = []
    if k == "skeleton" and style != "robe":
        bone = skin
        for x0 in (-6, 5):
            s.append(line([(x0, 40), (x0 + 0.5, 20), (x0, 7)], bone, 3.0))
            s.append(circle(x0 + 0.5, 21, 2.0, bone, INK, 0.8))
            s.append(poly([(x0 - 2.5, 7), (x0 + 7, 5), (x0 + 7.5, 1), (x0 - 2.5, 1)], bone, INK, 0.9))
        return s
    if style in ("robe", "wrapRobe"):
        cloth = m.get("cloth", "#4a6fa5")
        feet = m.get("boots", shade(skin, 0.8))
        s.append(poly([(-5, 5), (4, 5), (4, 1), (-6, 1)], feet))
        s.append(poly([(5, 5), (15, 4.5), (15.5, 1), (5, 1)], feet))
        s.append(poly([(-14, 40), (14, 40), (16.5, 5), (-16.5, 5)], cloth))
        s.append(line([(1, 40), (0, 6)], shade(cloth, 0.7), 1.0))
        if "trim" in m:
            s.append(poly([(-16, 9.5), (16, 9.5), (16.5, 5), (-16.5, 5)], m["trim"], INK, 0.7))
        return s
    if style == "hooves":
        fur = m.get("trousers", shade(skin, 0.7))
        for x0 in (-6, 5):
            s.append(poly([(x0 - 5, 40), (x0 + 5, 40), (x0 + 5.5, 26), (x0 + 1, 14), (x0 + 3.5, 8), (x0 - 2, 8), (x0 - 4.5, 16), (x0 - 5.5, 28)], fur))
            s.append(poly([(x0 - 2.5, 8), (x0 + 4.5, 8), (x0 + 5, 1), (x0 - 3, 1)], "#241b1b"))
        return s
    trousers = m.get("trousers", "#6b5440")
    boots = m.get("boots", "#4a3020")
    for x0, fw in ((-7, 5.5), (5, 6)):
        if style == "bareLegs" or style == "wrapped":
            leg = skin
        else:
            leg = trousers
        s.append(poly([(x0 - 5, 40), (x0 + 5, 40), (x0 + 4.5, 9), (x0 - 4.5, 9)], leg))
        if style == "wrapped":
            for y0 in (14, 20, 26, 32, 37):
                s.append(line([(x0 - 4.5, y0 - 1.5), (x0 + 4.5, y0 + 1)], shade(skin, 0.72), 0.8))
        if style == "ragged":
            s.append(poly([(x0 - 4.6, 16), (x0 - 1, 13), (x0 + 2, 16), (x0 + 4.6, 13), (x0 + 4.5, 9), (x0 - 4.5, 9)], skin, INK, 0.8))
        foot = skin if style in ("ragged", "bareLegs", "wrapped") else boots
        s.append(poly([(x0 - 5, 11), (x0 + 4.8, 11), (x0 + 4.8 + fw, 4.5), (x0 + 5 + fw, 1), (x0 - 5, 1)], foot))
    return s


# ---------------------------------------------------------------------------------------------
# Models. kind: human, zombie, skeleton, mummy, demon. Unnamed keys fall back to plain defaults.

HUMAN_SKIN = "#f1c7a1"

MODELS = {
    "Hero/Knight": dict(kind="human", skin=HUMAN_SKIN, hair="#6b3f22", cloth="#3f63a8", trousers="#5a4a3a",
                        boots="#4a2f1d", iris="#2e4a7a"),
    # Townsfolk of the ending.
    "Players/Citizen_0": dict(kind="human", skin=HUMAN_SKIN, hair="#d9b45a", cloth="#5f8a3c", trousers="#7a5a3a"),
    "Players/Citizen_1": dict(kind="human", skin="#c99571", hair="#2d211b", cloth="#a8483a", longHair=True,
                              body="robe", legs="robe"),
    "Players/Citizen_2": dict(kind="human", skin="#e8b994", hair="#a8a29a", cloth="#7a5aa0", trousers="#4f4a5a"),
    "Players/Citizen_3": dict(kind="human", skin="#8f6246", hair="#1c1612", cloth="#c28a2e", trousers="#5a4a3a",
                              boots="#3a2a1a"),
    # The dead that walk.
    "Zombie/Walker": dict(kind="zombie", skin="#9dbb84", hair="#3b3328", cloth="#6b6a52", body="rags",
                          legs="ragged", trousers="#4f4a3e", angry=True),
    "Zombie/Crawler": dict(kind="zombie", skin="#a7b88a", hair="#4a3b2b", cloth="#5b5f6e", body="rags",
                           legs="ragged", trousers="#3f4352", angry=True),
    "Zombie/Brute": dict(kind="zombie", skin="#7fa36c", hair="#2f291f", cloth="#73503a", body="bare",
                         legs="ragged", trousers="#4a3a2c", loin="#4a3a2c", angry=True),
    "Zombie/Ghoul": dict(kind="zombie", skin="#8a9a8e", hair="#1f1f1f", cloth="#3f3a46", body="rags",
                         legs="ragged", trousers="#2f2b36", ears="pointed", angry=True),
    "Skeleton/Warrior": dict(kind="skeleton", skin="#e6dfc8", glow="#f0c94a"),
    "Skeleton/Archer": dict(kind="skeleton", skin="#e0d8bf", glow="#8ee06a", body="quiver"),
    "Skeleton/Knight": dict(kind="skeleton", skin="#e6dfc8", glow="#f08a3a", body="breastplate", plate="#8e949c"),
    "Skeleton/BoneLord": dict(kind="skeleton", skin="#efe8d2", glow="#c26ae8", body="breastplate", plate="#4b3a63",
                              crown="#e0b53a"),
    "Skeleton/Minion": dict(kind="skeleton", skin="#d6cdb0", glow="#f0c94a"),
    "Skeleton/Mage": dict(kind="skeleton", skin="#e6dfc8", glow="#5ab8f0", body="robe", legs="robe",
                          cloth="#2f4a8a", trim="#d9b34a", hood="#2f4a8a"),
    "Skeleton/DeathKnight": dict(kind="skeleton", skin="#d8d0b8", glow="#f04a3a", body="breastplate", plate="#34363d"),
    "Mummy/Servant": dict(kind="mummy", skin="#d9c9a3", body="wrap", cloth="#d2c09a", legs="wrapped"),
    "Mummy/Priest": dict(kind="mummy", skin="#ddcda8", body="robe", cloth="#e8e2cf", trim="#3f6fb0", legs="robe",
                         circlet="#e0b53a"),
    "Mummy/Guardian": dict(kind="mummy", skin="#c9b88f", body="wrap", cloth="#bda983", legs="wrapped",
                           glow="#f08a3a"),
    "Mummy/Pharaoh": dict(kind="mummy", skin="#d9c9a3", body="robe", cloth="#f0e8d0", trim="#e0b53a", legs="robe",
                          nemes=("#e0b53a", "#2f55a8"), circlet="#e0b53a", glow="#6ae0e8"),
    "Mummy/Scarab": dict(kind="mummy", skin="#3f7a6e", gap="#122a26", body="wrap", cloth="#2f5f58", legs="wrapped",
                         glow="#e8e05a"),
    "Mummy/Wraith": dict(kind="mummy", skin="#a9a3c0", gap="#1e1a2e", body="robe", cloth="#5f587e", legs="robe",
                         glow="#9af0e0", hood="#4a4468"),
    "Demon/Imp": dict(kind="demon", skin="#d8553e", ears="pointed", horns="#3a2a24", body="bare", legs="hooves",
                      trousers="#a8402e", angry=True),
    "Demon/Hellhound": dict(kind="demon", skin="#a04a30", horns="#2a1a14", ears="pointed", body="fur", cloth="#6e3322",
                            legs="hooves", trousers="#6e3322", snout=True, glow="#ff8a2a", angry=True),
    "Demon/Brute": dict(kind="demon", skin="#b8402e", ears="pointed", horns="#e8dcc0", body="bare", legs="hooves",
                        trousers="#7a2a20", loin="#2a1e1e", angry=True),
    "Demon/Cultist": dict(kind="human", skin="#d9b08f", cloth="#6e1f2a", trim="#1f1416", body="robe", legs="robe",
                          hood="#5a1822", angry=True, frown=True, iris="#b8201a"),
    "Demon/PitFiend": dict(kind="demon", skin="#8a2a3a", ears="pointed", horns="#1f1616", body="bare",
                           legs="hooves", trousers="#5a1a26", loin="#1f1616", glow="#ffd23a", angry=True),
    "Demon/Archdemon": dict(kind="demon", skin="#6a2a6e", ears="pointed", horns="#e0b53a", body="bare",
                            legs="hooves", trousers="#3f1a42", loin="#e0b53a", glow="#ff5a3a", angry=True),
    "Demon/Spawn": dict(kind="demon", skin="#e0704a", ears="pointed", horns="#5a3a2a", body="bare", legs="hooves",
                        trousers="#b8503a", angry=True),
}

BODY_PARTS = {
    "Head": draw_head,
    "Ears": draw_ears,
    "Hair": draw_hair,
    "Eyebrows": draw_eyebrows,
    "Eyes": draw_eyes,
    "Mouth": draw_mouth,
    "Body": draw_body,
    "Legs": draw_legs,
}

# ---------------------------------------------------------------------------------------------
# Items: the helmet, the armour set (body, shoulders as "_Arms", leg guards as "_Legs"), the
# cape, and weapons drawn upright (grip low, where the hand holds it).


def cap(fill, band, rivets=None, crest=None):
    dome = [p for p in arc(1, 114, 20, 14, 0, 180, 24)]
    s = [poly(dome + [(-19, 114), (21, 114)], fill)]
    s.append(poly([(-20.5, 113.3), (22, 113.3), (21.5, 117.5), (-20, 117.5)], band))
    if rivets:
        for x0 in (-14, -6, 2, 10, 17):
            s.append(circle(x0, 115.4, 0.9, rivets))
    if crest:
        s.append(poly([(-2, 127.5), (5, 127.5), (4, 117.5), (-1, 117.5)], crest))
    s.append(line([(-10, 124), (-2, 126.5)], shade(fill, 1.35), 1.0))
    return s


def mail(fill, plate=False):
    s = []
    trim = shade(fill, 0.7)
    body = [(-14, 83), (-4, 84.5), (13.5, 83), (15.5, 62), (15, 43), (-14, 43), (-15, 62)]
    s.append(poly(body, fill))
    if plate:
        s.append(line([(1, 83), (1.5, 52)], trim, 1.0))
        s.append(line([(-11, 68), (1.5, 64), (14, 68)], trim, 0.9))
        s.append(line([(-9, 78), (-3, 72)], shade(fill, 1.45), 1.2))
        s.append(poly([(-14.5, 50), (15.3, 50), (15, 43), (-14, 43)], shade(fill, 0.8), INK, 0.9))
    else:
        for y0 in range(48, 82, 4):
            s.append(line([(-12, y0), (-8, y0 + 1.5), (-4, y0), (0, y0 + 1.5), (4, y0), (8, y0 + 1.5), (12, y0)], trim, 0.6))
        s.append(poly([(-14.5, 47), (15.2, 47), (15, 43), (-14, 43)], trim, INK, 0.8))
    # Sleeves to the elbow, the hands stay free.
    s.append(poly([(-16, 81), (-9, 81), (-13, 64), (-19.5, 65)], fill))
    s.append(poly([(9, 82), (16, 80), (19.5, 64), (13, 63)], fill))
    return s


def pauldrons(fill, big):
    r = 7.5 if big else 5.5
    return [ellipse(-13, 75.5, r, 5.8 if big else 4.6, fill), line([(-18, 75), (-8, 78)], shade(fill, 0.65), 0.8),
            ellipse(13.5, 75.5, r + 0.5, 6.0 if big else 4.8, fill), line([(8, 78), (19, 75)], shade(fill, 0.65), 0.8)]


def leg_guards(fill, plate):
    s = [poly([(-15.5, 38.5), (15.5, 38.5), (16.5, 27), (-16.5, 27)], fill)]
    if plate:
        s.append(line([(0.5, 38.5), (0.5, 27)], shade(fill, 0.65), 0.9))
        for x0 in (-7, 5):
            s.append(ellipse(x0, 20.5, 4.6, 3.8, fill))
            s.append(poly([(x0 - 4.5, 17), (x0 + 4.5, 17), (x0 + 4.3, 11), (x0 - 4.3, 11)], fill))
    else:
        for y0 in (30, 34):
            s.append(line([(-14, y0), (-7, y0 + 1.4), (0, y0), (7, y0 + 1.4), (14, y0)], shade(fill, 0.7), 0.6))
    return s


def cape(fill, lining, clasp):
    s = [poly([(-6, 86), (10, 86), (8, 80), (0, 60), (-4, 30), (-34, 28.5), (-30, 50), (-20, 72), (-14, 84)], fill)]
    s.append(line([(-14, 78), (-24, 50), (-28, 31)], shade(fill, 0.7), 0.9))
    s.append(poly([(-6, 33), (-4, 30), (-34, 28.5), (-33.5, 31.5)], lining, INK, 0.7))
    s.append(circle(10, 84.5, 2.4, clasp, INK, 0.8))
    return s


# Weapons in their own box, centred at 0, 0 (width x height, as the primary weapon's box).
WW, WH = PARTS["PrimaryWeapon"][2], PARTS["PrimaryWeapon"][3]


def sword(blade, hilt, length):
    top = -36 + length
    return [rect(-1.4, -36, 2.8, 2.4, hilt, INK, 0.8, 1),  # pommel
            rect(-1.1, -33.8, 2.2, 8.5, "#5a3b24", INK, 0.8),  # grip
            rect(-5, -25.6, 10, 2.2, hilt, INK, 0.8, 0.8),  # guard
            poly([(-2.3, -23.4), (2.3, -23.4), (2.3, top - 5), (0, top), (-2.3, top - 5)], blade),
            line([(0, -22.5), (0, top - 5)], shade(blade, 0.7), 0.6)]


def great_axe():
    """One broad bearded blade on the side of a long haft: an axe, never a spear (no point on top)."""
    steel, edge = "#aeb4bb", "#dde1e5"
    blade = ([(-1.8, 26.5), (0.6, 26)] + arc(0.3, 21, 5, 12.5, 68, -68, 14) + [(0.6, 16), (-1.8, 15.5)])
    return [rect(-4.2, -36, 2.4, 66, "#6b4428", INK, 0.9, 0.8),  # haft
            rect(-4.6, 29, 3.2, 2.6, steel, INK, 0.8, 1),  # cap of the haft
            poly(blade, steel),
            line(arc(0.3, 21, 4.1, 11, 60, -60, 10), edge, 0.9),  # the ground edge
            poly([(-4.2, 19.5), (-5.4, 21), (-4.2, 22.5)], steel, INK, 0.7),  # the back spike
            rect(-4.5, 14.5, 3, 1.6, "#4a3020", INK, 0.6), rect(-4.5, 26.2, 3, 1.6, "#4a3020", INK, 0.6)]


def kite_shield(face, rim):
    return [poly([(-5, 20), (0, 24), (5, 20), (4.8, -8), (0, -30), (-4.8, -8)], face, rim, 1.3),
            line([(0, 22), (0, -26)], rim, 1.0), line([(-4.2, 8), (4.2, 8)], rim, 1.0)]


ITEMS = {
    "LeatherCap": ("Helmet", cap("#8a5a34", "#6b4228")),
    "IronHelm": ("Helmet", cap("#9aa2aa", "#70777f", rivets="#4a5056", crest="#b8403a")),
    "ChainMail": ("Body", mail("#a4acb4"), pauldrons("#8e969e", False), leg_guards("#a4acb4", False)),
    "PlateArmor": ("Body", mail("#c3c9cf", plate=True), pauldrons("#b3bac1", True), leg_guards("#b9bfc6", True)),
    "TravelCloak": ("Cape", cape("#6a7a4a", "#4e5a36", "#b88a3a")),
    "CrimsonCape": ("Cape", cape("#a8283a", "#e0b53a", "#e0b53a")),
    "ShortSword": ("Weapon", sword("#c9cfd6", "#8a6a3a", 52)),
    "KnightSword": ("Weapon", sword("#dfe4ea", "#d9b34a", 70)),
    "GreatAxe": ("Weapon", great_axe()),
    "KiteShield": ("Weapon", kite_shield("#3f63a8", "#d9b34a")),
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(text)


def main():
    for name, model in MODELS.items():
        folder, base = name.split("/")
        for part, draw in BODY_PARTS.items():
            write(os.path.join(OUT, folder, f"{base}_{part}.svg"), svg(PARTS[part], draw(model)))
    for name, item in ITEMS.items():
        kind = item[0]
        path = os.path.join(OUT, "Equips", name)
        if kind == "Helmet":
            write(path + ".svg", svg(PARTS["Helmet"], item[1]))
        elif kind == "Body":
            write(path + ".svg", svg(PARTS["ArmourBody"], item[1]))
            write(path + "_Arms.svg", svg(PARTS["ArmourArms"], item[2]))
            write(path + "_Legs.svg", svg(PARTS["ArmourLegs"], item[3]))
        elif kind == "Cape":
            write(path + ".svg", svg(PARTS["Cape"], item[1]))
        else:
            write(path + ".svg", svg((0, 0, WW, WH), item[1], local=True))


if __name__ == "__main__":
    main()
