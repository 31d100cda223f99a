#!/usr/bin/env python3
"""Makes a save of the whole store bought, from a state dump of the store's scene: every
purchasable area, shelf, machine and hire open and paid, every machine upgrade done (with
the machines' interval and capacity to match), every shelf full of its product, both
offices open, the tutorial money collected, every menu upgrade (player, staff, product
prices) at its top level. The keys are written into an existing save (one the game has
made).

    scripts/bought_store.py START.json SAVE.db
"""
import sqlite3
import sys

import station_table
from store_value import MENU_BASES

# Upgrades shorten the interval by 2 s twice and set the capacity to 10.
INTERVAL_CUT = 4
UPGRADED_CAPACITY = 10
ALL_UPGRADES_DONE = 5
MENU_TOP_LEVEL = 3


def keys(dump):
    stations = station_table.read(dump)
    out = {}
    for c in stations.areas:
        out[c["ID"] + "InteactableState"] = 1
        out[c["ID"] + "CostInt"] = 0
        # A shelf keeps its stock as a count; the store is left with every shelf full.
        if c["type"] == "Shelf" and "ItemPlacerList" in c:
            out[c["ID"] + "ItemCount"] = len(c["ItemPlacerList"])
        if "_produceItemDuration" in c and "_capacity" in c:
            out[c["ID"] + "ProduceItemInt"] = int(c["_produceItemDuration"]) - INTERVAL_CUT
            out[c["ID"] + "CapacityInt"] = UPGRADED_CAPACITY
    for c in stations.pads:
        out[str(c["ID"]) + "machineupgradecount"] = ALL_UPGRADES_DONE
        out[str(c["ID"]) + "Machineupgradecost"] = 0
    for prefix in stations.offices:
        out[prefix + "State"] = 1
        out[prefix + "CostInt"] = 0
    if stations.tutorials:
        out["TutorialMoney"] = 0
    for key in MENU_BASES:
        out[key] = MENU_TOP_LEVEL
    return out


def main():
    args = station_table.dump_and_save(__doc__)
    if args is None:
        return 2
    dump, save = args
    bought = keys(dump)
    db = sqlite3.connect(save)
    with db:
        db.executemany("INSERT INTO kv (key, kind, ivalue, fvalue) VALUES (?, 'int', ?, NULL) "
                       "ON CONFLICT (key) DO UPDATE SET kind = 'int', ivalue = excluded.ivalue, fvalue = NULL",
                       sorted(bought.items()))
    db.close()
    print("bought store: %d keys" % len(bought))
    return 0


if __name__ == "__main__":
    sys.exit(main())
