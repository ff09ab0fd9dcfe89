#!/usr/bin/env python3
"""Writes the sample conversion tables of share/demo/CNV from the exact unit
definitions (exact rational arithmetic, each factor the nearest double).

Run from the top of the repository: python3 scripts/cnv_tables.py
"""
from fractions import Fraction as F
from pathlib import Path

IN = F(254, 10000)          # 1 in = 0.0254 m (international inch, 1959)
FT = 12 * IN                # 0.3048 m
YD = 3 * FT                 # 0.9144 m
MI = 5280 * FT              # 1609.344 m (international statute mile)
NMI = F(1852)               # international nautical mile
LB = F(45359237, 10**8)     # 0.45359237 kg (international avoirdupois pound)
GN = F(980665, 10**5)       # standard gravity 9.80665 m/s2
LBF = LB * GN               # pound-force in N
GAL = F(3785411784, 10**9)  # US liquid gallon: 231 cubic inches, in litres
CAL = F(4184, 1000)         # thermochemical calorie, J
BTU = F(105505585262, 10**8)  # International Table Btu, J

TABLES = {
    "LENGTH": ("Length, base unit the metre", [
        ("M", F(1), "metre"),
        ("CM", F(1, 100), "centimetre = 0.01 m"),
        ("MM", F(1, 1000), "millimetre = 0.001 m"),
        ("KM", F(1000), "kilometre = 1000 m"),
        ("IN", IN, "international inch = 0.0254 m exactly"),
        ("FT", FT, "international foot = 12 in = 0.3048 m exactly"),
        ("YD", YD, "international yard = 3 ft = 0.9144 m exactly"),
        ("MI", MI, "statute mile = 5280 ft = 1609.344 m exactly"),
        ("NMI", NMI, "international nautical mile = 1852 m exactly"),
    ]),
    "MASS": ("Mass, base unit the kilogram", [
        ("KG", F(1), "kilogram"),
        ("G", F(1, 1000), "gram = 0.001 kg"),
        ("MG", F(1, 10**6), "milligram = 0.000001 kg"),
        ("T", F(1000), "tonne (metric ton) = 1000 kg"),
        ("OZ", LB / 16, "avoirdupois ounce = 1/16 lb = 0.028349523125 kg"),
        ("LB", LB, "avoirdupois pound = 0.45359237 kg exactly"),
        ("ST", 14 * LB, "stone = 14 lb = 6.35029318 kg"),
        ("TON", 2000 * LB, "US short ton = 2000 lb = 907.18474 kg"),
        ("LTON", 2240 * LB, "long (imperial) ton = 2240 lb = 1016.0469088 kg"),
    ]),
    "VOLUME": ("Volume, base unit the litre (1 L = 0.001 m3)", [
        ("L", F(1), "litre"),
        ("ML", F(1, 1000), "millilitre = 0.001 L"),
        ("M3", F(1000), "cubic metre = 1000 L"),
        ("GAL", GAL, "US liquid gallon = 231 in3 = 3.785411784 L exactly"),
        ("QT", GAL / 4, "US liquid quart = 1/4 US gallon"),
        ("PT", GAL / 8, "US liquid pint = 1/8 US gallon"),
        ("FLOZ", GAL / 128, "US fluid ounce = 1/128 US gallon"),
        ("IGAL", F(454609, 10**5), "imperial gallon = 4.54609 L exactly"),
        ("FT3", FT**3 * 1000, "cubic foot = 0.3048^3 m3 = 28.316846592 L"),
    ]),
    "AREA": ("Area, base unit the square metre", [
        ("M2", F(1), "square metre"),
        ("CM2", F(1, 10**4), "square centimetre = 0.0001 m2"),
        ("KM2", F(10**6), "square kilometre = 1000000 m2"),
        ("HA", F(10**4), "hectare = 10000 m2"),
        ("IN2", IN**2, "square inch = 0.00064516 m2"),
        ("FT2", FT**2, "square foot = 0.09290304 m2"),
        ("YD2", YD**2, "square yard = 0.83612736 m2"),
        ("ACRE", 4840 * YD**2, "international acre = 4840 yd2 = 4046.8564224 m2"),
        ("MI2", MI**2, "square statute mile = 640 acres"),
    ]),
    "PRESSURE": ("Pressure, base unit the pascal", [
        ("PA", F(1), "pascal = 1 N/m2"),
        ("KPA", F(1000), "kilopascal = 1000 Pa"),
        ("MPA", F(10**6), "megapascal = 1000000 Pa"),
        ("BAR", F(10**5), "bar = 100000 Pa exactly"),
        ("MBAR", F(100), "millibar = 100 Pa"),
        ("ATM", F(101325), "standard atmosphere = 101325 Pa exactly"),
        ("PSI", LBF / IN**2, "pound-force per square inch (lbf = lb x 9.80665)"),
        ("TORR", F(101325, 760), "torr = 1/760 atm"),
        ("MMHG", F(135951, 10) * GN / 1000,
         "conventional mm of mercury = 13595.1 kg/m3 x 9.80665 x 0.001 m"),
    ]),
    "ENERGY": ("Energy, base unit the joule", [
        ("J", F(1), "joule"),
        ("KJ", F(1000), "kilojoule = 1000 J"),
        ("MJ", F(10**6), "megajoule = 1000000 J"),
        ("CAL", CAL, "thermochemical calorie = 4.184 J exactly"),
        ("KCAL", 1000 * CAL, "thermochemical kilocalorie = 4184 J"),
        ("WH", F(3600), "watt-hour = 3600 J"),
        ("KWH", F(3600000), "kilowatt-hour = 3600000 J"),
        ("BTU", BTU, "International Table Btu = 1055.05585262 J exactly"),
        ("EV", F(1602176634, 10**28), "electronvolt = 1.602176634e-19 J exactly"),
    ]),
    "POWER": ("Power, base unit the watt", [
        ("W", F(1), "watt"),
        ("KW", F(1000), "kilowatt = 1000 W"),
        ("MW", F(10**6), "megawatt = 1000000 W"),
        ("HP", 550 * FT * LBF, "mechanical horsepower = 550 ft lbf/s"),
        ("PS", 75 * GN, "metric horsepower = 75 kgf m/s = 735.49875 W"),
        ("BTU/H", BTU / 3600, "International Table Btu per hour"),
        ("KCAL/H", 1000 * CAL / 3600, "thermochemical kilocalorie per hour"),
        ("FTLBF/S", FT * LBF, "foot pound-force per second"),
    ]),
    "SPEED": ("Speed, base unit the metre per second", [
        ("M/S", F(1), "metre per second"),
        ("KMH", F(1000, 3600), "kilometre per hour = 1/3.6 m/s"),
        ("MPH", MI / 3600, "statute mile per hour = 0.44704 m/s exactly"),
        ("KN", NMI / 3600, "knot = 1852 m per hour"),
        ("FT/S", FT, "foot per second = 0.3048 m/s"),
        ("FT/MIN", FT / 60, "foot per minute = 0.00508 m/s"),
        ("CM/S", F(1, 100), "centimetre per second"),
    ]),
    "TEMPDIFF": ("Temperature differences (not readings), base the kelvin", [
        ("K", F(1), "kelvin"),
        ("DEGC", F(1), "degree Celsius interval = 1 K"),
        ("DEGF", F(5, 9), "degree Fahrenheit interval = 5/9 K"),
        ("DEGR", F(5, 9), "degree Rankine interval = 5/9 K"),
    ]),
}


def number(value):
    """The nearest double, in its shortest form that reads back the same."""
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def table_text(name, title, units):
    lines = [f"; {name}.CNV: {title}.",
             "; Factors computed from the exact definitions below (nearest double).",
             "; Unit count, the unit names, then the factors row by row:",
             "; the factor on a row turns a value in its first unit into the second."]
    lines.append(str(len(units)))
    for unit, _, definition in units:
        lines.append(f"{unit:<8} ; {definition}")
    for a, size_a, _ in units:
        lines.append(f"; from {a}")
        for b, size_b, _ in units:
            lines.append(f"{number(size_a / size_b)} ; {a} to {b}")
    for line in lines:
        assert len(line) < 79, line
    return "\r\n".join(lines) + "\r\n"


def main():
    out = Path(__file__).resolve().parent.parent / "share" / "demo" / "CNV"
    for name, (title, units) in TABLES.items():
        assert len(units) <= 9
        (out / f"{name}.CNV").write_bytes(table_text(name, title, units).encode("ascii"))


if __name__ == "__main__":
    main()
