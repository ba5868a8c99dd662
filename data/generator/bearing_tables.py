#!/usr/bin/env python3
"""Makes the bearing-capacity coefficient tables of the block check in data/share/90:
oenorm.bwt (method "Global, ON B 4432") and trbwt.seq / trbwt.rnd (method "Global, Pregl").

Run from the repository root:  python3 data/generator/bearing_tables.py

Neither table is the standards' own. ON B 4432 and Pregl's charts give their factors as
tables and charts without a published closed form; the values written here are derived
stand-ins, computed from the closed formulas of the published standards below, so that
the lookups of the program have complete, smooth tables over their whole range.

Formulas (phi friction angle, delta load inclination to the base normal, beta ground
slope in front of the footing, alpha base inclination; angles in degrees where marked °):

  Basic factors, DIN 4017:2006-03, 7.2.2, Table 2 (Prandtl / Reissner, and the N_b of
  DIN 4017 which is also that of EN 1997-1:2004 Annex D.4):
      N_d0 = exp(pi tan phi) tan^2(45° + phi/2)
      N_c0 = (N_d0 - 1) / tan phi             (pi + 2 at phi = 0)
      N_b0 = (N_d0 - 1) tan phi
  Load inclination, DIN 4017:2006-03, Table 5 (strip footing, inclination towards the
  width, omega = 90°), the load being inclined by delta:
      i_d = (1 - 0.7 tan delta)^3
      i_b = (1 - tan delta)^3
      i_c = (i_d N_d0 - 1) / (N_d0 - 1)       (phi > 0)
  Ground slope, DIN 4017:2006-03, Table 6 (beta < phi):
      l_d = (1 - tan beta)^1.9
      l_b = (1 - 0.5 tan beta)^6
      l_c = (N_d0 exp(-0.0349 beta° tan phi) - 1) / (N_d0 - 1)
  Base inclination, DIN 4017:2006-03, Table 7:
      x_d = x_b = exp(-0.045 alpha° tan phi)
      x_c = (N_d0 x_d - 1) / (N_d0 - 1)
  Each tabulated factor is the basic factor times its inclination, slope and base factors.

oenorm.bwt: line 1 the row count (columns 1-5); then one row per phi (10° to 45° in steps
of 2.5°) and delta (0°, 5°, .. below phi, at most 40°): phi, delta, N_c, N_d, N_b in fields
of seven characters (two decimals); alpha = beta = 0.

trbwt.seq: 64 lines, the first record number (columns 1-10) of the block for the base
inclination 5(a-1)° and the ground slope 5(b-1)°, line 8(a-1) + b.
trbwt.rnd: records of 12 bytes, three little-endian IEEE single values 2 N_b, N_d, N_c.
A block holds one row per phi from beta up to 40° in steps of 2.5°; a row one record per
delta = 0°, 5°, .. up to 40°, as long as delta < phi (delta = 0 always); a row with fewer
than nine records ends with a record of three zeros.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "share", "90")


def basic(phi):
    if phi <= 1e-9:
        return 1.0, math.pi + 2.0, 0.0
    t = math.tan(phi)
    n_d = math.exp(math.pi * t) * math.tan(math.pi / 4 + phi / 2) ** 2
    return n_d, (n_d - 1) / t, (n_d - 1) * t


def factors(phi_deg, delta_deg, beta_deg=0.0, alpha_deg=0.0):
    phi, delta, beta = map(math.radians, (phi_deg, delta_deg, beta_deg))
    n_d0, n_c0, n_b0 = basic(phi)
    t = math.tan(phi)
    i_d = (1 - 0.7 * math.tan(delta)) ** 3
    i_b = (1 - math.tan(delta)) ** 3
    l_d = (1 - math.tan(beta)) ** 1.9
    l_b = (1 - 0.5 * math.tan(beta)) ** 6
    x_d = x_b = math.exp(-0.045 * alpha_deg * t)
    if phi_deg > 0:
        i_c = (i_d * n_d0 - 1) / (n_d0 - 1)
        l_c = (n_d0 * math.exp(-0.0349 * beta_deg * t) - 1) / (n_d0 - 1)
        x_c = (n_d0 * x_d - 1) / (n_d0 - 1)
    else:
        i_c, l_c, x_c = 1.0, 1.0, 1.0  # phi = 0 rows hold delta = 0 only
    return (n_c0 * i_c * l_c * x_c, n_d0 * i_d * l_d * x_d, n_b0 * i_b * l_b * x_b)


def write_onorm():
    rows = []
    phi = 10.0
    while phi <= 45.0 + 1e-9:
        delta = 0.0
        while delta < phi and delta <= 40.0:
            rows.append((phi, delta) + factors(phi, delta))
            delta += 5.0
        phi += 2.5
    assert len(rows) <= 140
    with open(os.path.join(OUT, "oenorm.bwt"), "w", newline="\n") as f:
        f.write("%5d\n" % len(rows))
        for r in rows:
            f.write("".join("%7.2f" % v for v in r) + "\n")


def write_trbwt():
    records = []
    first = []
    for a in range(8):
        for b in range(8):
            alpha, beta = 5.0 * a, 5.0 * b
            first.append(len(records) + 1)
            phi = beta
            while phi <= 40.0 + 1e-9:
                row = 0
                for k in range(9):
                    delta = 5.0 * k
                    if k > 0 and delta >= phi:
                        break
                    n_c, n_d, n_b = factors(phi, delta, beta, alpha)
                    records.append((2 * max(n_b, 0.0), max(n_d, 0.0), max(n_c, 1e-3)))
                    row += 1
                if row < 9:
                    records.append((0.0, 0.0, 0.0))
                phi += 2.5
    with open(os.path.join(OUT, "trbwt.seq"), "w", newline="\n") as f:
        for n in first:
            f.write("%10d\n" % n)
    with open(os.path.join(OUT, "trbwt.rnd"), "wb") as f:
        for r in records:
            f.write(struct.pack("<3f", *r))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_onorm()
    write_trbwt()
    sys.exit(0)
