"""The store's stations, read from a state dump of its scene (`--dump-state`): what the scripts
that write a save or work out its value share.

    areas      purchasable areas (machines, shelves, hires) with an ID, in scene order
    pads       machine upgrade pads
    offices    the HR and manager offices, by the prefix of their saved keys
    piles      money piles with an ID
    tutorials  the tutorial's bills
"""

import json
import sys

AREA_TYPES = {"Machine", "Shelf", "HireEmployee", "PurchasableArea"}
# The offices save under "<prefix>State" and "<prefix>CostInt".
OFFICES = {"HROffice": "HrOfiice", "ManagerOffice": "ManagerOfiice"}


def dump_and_save(usage):
    """The command line of a script that takes START.json SAVE.db: the state dump read, and
    the save's path; None (and `usage` printed) when it is not that."""
    if len(sys.argv) != 3:
        print(usage, file=sys.stderr)
        return None
    with open(sys.argv[1]) as f:
        return json.load(f), sys.argv[2]


def components(dump):
    """Every component of the dump's objects, children included, in scene order."""
    def walk(objects):
        for o in objects:
            yield from o.get("components", [])
            yield from walk(o.get("children", []))
    return walk(dump["objects"])


class Stations:
    def __init__(self):
        self.areas = []
        self.pads = []
        self.offices = {}
        self.piles = []
        self.tutorials = []


def read(dump):
    stations = Stations()
    for c in components(dump):
        t = c.get("type")
        if t in AREA_TYPES and isinstance(c.get("ID"), str) and c["ID"]:
            stations.areas.append(c)
        elif t == "UpgradeMachine" and "ID" in c:
            stations.pads.append(c)
        elif t in OFFICES:
            stations.offices[OFFICES[t]] = c
        elif t == "MoneyInteractable" and c.get("ID"):
            stations.piles.append(c)
        elif t == "TutorialMoney":
            stations.tutorials.append(c)
    return stations
