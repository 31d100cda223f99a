#!/usr/bin/env python3
"""The store's value, worked out from a save file alone (plus the store's starting prices):

    balance
  + what every purchasable area and office has been paid (start price minus remaining price)
  + what every machine upgrade pad has been paid at its saved count and remaining price
  + what every menu upgrade cost up to its saved level
  + bills lying on money piles

Until the tutorial money has been collected the balance is provisional (the game sets it back
to 0 at the next start and puts the tutorial bills back), so the tutorial bills count instead.

    scripts/store_value.py START.json SAVE.db          # prints the value and its parts as JSON

START.json is a state dump of the store on an empty save (`--dump-state` at the start), which
holds every station's starting price.
"""
import json
import os
import sqlite3
import sys

import station_table

# Menu upgrades: the price of level L is L times the base price, so levels 1..L cost
# base * L * (L + 1) / 2.
MENU_BASES = {
    "PlayerMoveSpeedInt": 50, "PlayeCapacityInt": 70,
    "spidiEmployeeMoveSpeedInt": 60, "spidiEmployeeCapacityInt": 80,
    "batmanEmployeeMoveSpeedInt": 70, "batmanEmployeeCapacityInt": 90,
    "ironmanEmployeeMoveSpeedInt": 80, "ironmanEmployeeCapacityInt": 100,
    "spidiComicItemInt": 20, "spidiFigureItemInt": 30, "drOctopusFigureIteInt": 40,
    "batmanComicItemInt": 30, "batmanFigureItemInt": 40, "jokerFigureIteInt": 50,
    "ironComicItemInt": 40, "ironFigureItemInt": 50, "drDoomFigureIteInt": 60,
}
PAD_STEP = 250


def start_prices(dump):
    stations = station_table.read(dump)
    areas, pads, offices = {}, {}, {}
    for c in stations.areas:
        areas.setdefault(c["ID"], int(c.get("Cost", 0)))
    for c in stations.pads:
        pads[str(c["ID"])] = (int(c.get("Cost", 350)), int(c.get("UpgradeCount", 1)))
    for prefix, c in stations.offices.items():
        offices[prefix] = next((int(c[k]) for k in ("Cost", "_cost", "Price") if k in c), 0)
    piles = {c["ID"] for c in stations.piles}
    tutorial = sum(len(c.get("Moneys", [])) for c in stations.tutorials)
    return areas, pads, offices, piles, tutorial


def pad_price(base, count):
    return base + PAD_STEP * (count - 1)


def value(start, kv):
    areas, pads, offices, piles, tutorial = start
    parts = {"balance": 0, "areas": 0, "offices": 0, "pads": 0, "menu": 0, "piles": 0, "tutorial": 0}
    bought = set()
    if "TutorialMoney" in kv:
        parts["balance"] = kv.get("CurrencyInt", 0)
        bought.add("TutorialMoney")
    else:
        parts["tutorial"] = tutorial
    # Areas and offices: open (the whole price paid) or the price less what is left of it.
    for part, prices, state in (("areas", areas, "InteactableState"), ("offices", offices, "State")):
        for prefix, price in prices.items():
            if kv.get(prefix + state) == 1:
                parts[part] += price
                bought.add(prefix)
            elif prefix + "CostInt" in kv:
                parts[part] += price - kv[prefix + "CostInt"]
    for pad_id, (base, first_count) in pads.items():
        count = kv.get(pad_id + "machineupgradecount", first_count)
        for k in range(max(first_count, 1), min(count, 5)):
            parts["pads"] += pad_price(base, k)
        if count <= 4 and pad_id + "Machineupgradecost" in kv:
            parts["pads"] += pad_price(base, count) - kv[pad_id + "Machineupgradecost"]
        for k in range(2, count + 1):
            bought.add("%s#%d" % (pad_id, k))
    for key, base in MENU_BASES.items():
        level = kv.get(key, 0)
        parts["menu"] += base * level * (level + 1) // 2
        for k in range(1, level + 1):
            bought.add("%s#%d" % (key, k))
    for pile in piles:
        parts["piles"] += kv.get(pile + "MoneyAmount", 0)
    return sum(parts.values()), parts, bought


def read_save(path):
    # The game creates its table in the first write after it creates the file, so a kill in
    # between leaves an empty file, which the game opens as a fresh store. A log beside an
    # empty file is not that: it may hold a save, and the read below refuses it.
    wal = path + "-wal"
    if os.path.getsize(path) == 0 and not (os.path.exists(wal) and os.path.getsize(wal) > 0):
        return {}
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
    check = db.execute("pragma integrity_check").fetchone()[0]
    if check != "ok":
        raise ValueError("%s: integrity check says %s" % (path, check))
    kv = {}
    for key, kind, ivalue, fvalue in db.execute("select key, kind, ivalue, fvalue from kv"):
        kv[key] = ivalue if kind == "int" else fvalue
    db.close()
    return kv


def main():
    args = station_table.dump_and_save(__doc__)
    if args is None:
        return 2
    dump, save = args
    total, parts, bought = value(start_prices(dump), read_save(save))
    print(json.dumps({"value": total, "parts": parts, "bought": sorted(bought)}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
