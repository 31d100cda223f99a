#!/usr/bin/env python3
"""The store's numbers, read from the main scene: every price, interval, capacity and cap,
in the order the tutorial chain offers the purchases, with a rough model of when a player
who keeps the shelves stocked can afford each one.

    scripts/economy_table.py            # prints the table (Markdown)
    scripts/economy_table.py --write    # writes it to assets/economy.md
    scripts/economy_table.py --check    # exit 1 when assets/economy.md is out of date
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "scenes", "Main.json")
TEMPLATES = os.path.join(ROOT, "assets", "templates")
OUT = os.path.join(ROOT, "assets", "economy.md")

# Sale prices per product at price level 0 (the game's own constants: comic, hero figure,
# villain figure), and the machine upgrade ladder's steps above its base price.
ITEM_PRICE = {1: 1, 2: 2, 3: 3, 4: 1, 5: 2, 6: 3, 7: 1, 8: 2, 9: 3}
ITEM_NAME = {1: "Web Hero comic", 2: "Web Hero figure", 3: "Doc Tentacle figure", 4: "Night Knight comic",
             5: "Night Knight figure", 6: "Grin Jester figure", 7: "Iron Ace comic", 8: "Iron Ace figure",
             9: "Steel Tyrant figure"}
LADDER = [0, 250, 500, 750]
# The register pays about one customer in this many seconds (its pass every second, the
# gift box and the bills), however many queue.
REGISTER_SECONDS = 2.6


def load_template(name):
    with open(os.path.join(TEMPLATES, name + ".json")) as f:
        return json.load(f)


def expand(node):
    """A scene node with its template merged in, as the scene builder does."""
    if "template" not in node:
        return node
    body = expand(load_template(node["template"]))
    body = json.loads(json.dumps(body))
    for key, value in node.items():
        if key not in ("template", "override"):
            body[key] = value
    for ctype, fields in node.get("override", {}).items():
        for c in body.get("components", []):
            if c.get("type") == ctype:
                c.update(fields)
                break
    return body


def walk(nodes, path=""):
    for node in nodes:
        node = expand(node)
        p = path + "/" + node["name"] if path else node["name"]
        yield p, node
        yield from walk(node.get("children", []), p)


def components(scene):
    out = []
    for path, node in walk(scene["objects"]):
        for c in node.get("components", []):
            out.append((path, node, c))
    return out


def ref(value):
    return value.get("ref") if isinstance(value, dict) else None


def main():
    with open(SCENE) as f:
        scene = json.load(f)
    comps = components(scene)
    by_type = {}
    for path, node, c in comps:
        by_type.setdefault(c["type"], []).append((path, node, c))
    areas = {}
    for t in ("Machine", "Shelf", "HireEmployee", "HROffice", "ManagerOffice"):
        for path, node, c in by_type.get(t, []):
            areas[path] = (t, c)

    # The tutorial chain: from the tutorial money, what each purchase opens.
    order, seen = [], set()
    frontier = []
    for path, node, c in by_type.get("TutorialMoney", []):
        frontier.append(ref(c.get("NextObjectToOpen")))
    def purchasables_under(p):
        return [a for a in areas if a == p or a.startswith(p + "/")]
    while frontier:
        opened = frontier.pop(0)
        if not opened:
            continue
        for a in purchasables_under(opened):
            if a in seen:
                continue
            seen.add(a)
            order.append(a)
            t, c = areas[a]
            for r in c.get("NextObjectsToOpen", []) + c.get("NextObject", []):
                frontier.append(ref(r))
    order += [a for a in areas if a not in seen]

    lines = ["# The store's numbers", "",
             "Generated from `assets/scenes/Main.json` by `scripts/economy_table.py`; edit the scene, then run",
             "`scripts/economy_table.py --write`.", ""]
    lm = [c for _, _, c in by_type.get("LevelManager", [])]
    if lm:
        c = lm[0]
        lines += ["| customers | value |", "|---|---|",
                  "| seconds between arrivals (`CustomerDelayTime`) | %s |" % c.get("CustomerDelayTime"),
                  "| cap with up to 3 stations open (`CustomerCapacityArea1`) | %s |" % c.get("CustomerCapacityArea1"),
                  "| cap with 4 to 6 open (`CustomerCapacityArea2`) | %s |" % c.get("CustomerCapacityArea2"),
                  "| cap with 7 or more open (`CustomerCapacityArea3`) | %s |" % c.get("CustomerCapacityArea3")]
    cust = [c for _, _, c in components({"objects": [{"template": "Customer"}]}) if c["type"] == "Customer"]
    if cust:
        lines.append("| products a customer wants, at most (`BaseCapacity`) | %s |" % cust[0].get("BaseCapacity"))
    for path, node, c in by_type.get("TutorialMoney", []):
        lines.append("| tutorial money (bills) | %d |" % len(c.get("Moneys", [])))
    for path, node, c in by_type.get("ObjectPoolingManager", []):
        lines.append("| products of each kind made ready at the start (`ItemCount`) | %s |" % c.get("ItemCount"))
    lines.append("")

    lines += ["| # | purchase | what | price | makes every | holds | customers | opens |",
              "|---|---|---|---|---|---|---|---|"]
    model = []
    for i, a in enumerate(order, 1):
        t, c = areas[a]
        what, every, holds, customers = t, "", "", ""
        if t == "Machine":
            what = "machine: " + ITEM_NAME.get(c.get("Type"), "?")
            every = "%s s" % c.get("_produceItemDuration")
            holds = str(c.get("_capacity"))
        elif t == "Shelf":
            what = "shelf: " + ITEM_NAME.get(c.get("CurrentItem"), "?")
            holds = str(len(c.get("ItemPlacerList", [])))
            customers = str(c.get("CustomerCapacity", 1))
        elif t == "HireEmployee":
            what = "hire"
        opened = [ref(r) for r in c.get("NextObjectsToOpen", []) + c.get("NextObject", [])]
        opens = ", ".join("`%s`" % o.split("/")[-1] for o in opened if o)
        lines.append("| %d | `%s` | %s | %s | %s | %s | %s | %s |" % (i, a, what, c.get("Cost"), every, holds, customers,
                                                                   opens))
        model.append((a, t, c))
    lines.append("")

    pads = by_type.get("UpgradeMachine", [])
    if pads:
        lines += ["| upgrade pad | machine | 1st | 2nd | 3rd | 4th |", "|---|---|---|---|---|---|"]
        for path, node, c in pads:
            b = c.get("Cost", 350)
            lines.append("| `%s` | `%s` | %s |" % (path, ref(c.get("Machine")), " | ".join(str(b + s) for s in LADDER)))
        lines += ["", "Upgrades 1 and 3 take 2 s off the machine's interval, 2 and 4 let it hold 10.", ""]

    # A rough clock: income per minute from the kinds with both machine and shelf open, each
    # selling what its machine makes, limited by the customers who come.
    if lm and cust:
        delay = float(lm[0].get("CustomerDelayTime", 3))
        want = (1 + int(cust[0].get("BaseCapacity", 1))) / 2.0
        open_machines, open_shelves = {}, set()
        money, minute = len(by_type.get("TutorialMoney", [[None, None, {"Moneys": []}]])[0][2].get("Moneys", [])), 0.0
        lines += ["| # | purchase | bought at about (min) |", "|---|---|---|"]
        for i, (a, t, c) in enumerate(model, 1):
            cost = int(c.get("Cost", 0))
            kinds = [k for k in open_machines if k in open_shelves]
            supply = sum(60.0 / open_machines[k] * ITEM_PRICE[k] for k in kinds)
            arrivals = 60.0 / max(delay, REGISTER_SECONDS)
            demand = arrivals * want * (sum(ITEM_PRICE[k] for k in kinds) / len(kinds) if kinds else 0)
            income = min(supply, demand)
            if money < cost:
                if income <= 0:
                    lines.append("| %d | `%s` | never: nothing sells yet |" % (i, a))
                    continue
                minute += (cost - money) / income
                money = cost
            money -= cost
            if t == "Machine":
                open_machines[c.get("Type")] = float(c.get("_produceItemDuration", 5))
            elif t == "Shelf":
                open_shelves.add(c.get("CurrentItem"))
            lines.append("| %d | `%s` | %.1f |" % (i, a, minute))
        lines.append("")
    text = "\n".join(lines)
    if "--write" in sys.argv:
        with open(OUT, "w") as f:
            f.write(text)
    elif "--check" in sys.argv:
        current = open(OUT).read() if os.path.exists(OUT) else ""
        if current != text:
            print("assets/economy.md is out of date: run scripts/economy_table.py --write")
            return 1
    else:
        print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
