/*
 * Builds a store snapshot in memory and finds stations in it by name. Each station starts from
 * shared defaults and is then given its own state before being copied into the view, which is
 * returned by value, so a test can change its store without touching another's. Ids differ from
 * one store to the next, so tests look them up by name.
 */
#include "StoreFixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

StationView Make(StationKind kind, const std::string& name, glm::vec3 at) {
    // Static, so numbering runs on across calls: the first station gets 101, and a second store
    // does not start over.
    static std::uint64_t next = 100;
    StationView s;
    s.Kind = kind;
    s.Id = ++next;
    s.Name = name;
    s.Where.Centre = at;
    s.Where.HalfSize = glm::vec2(0.8f);
    return s;
}

}  // namespace

StoreView SmallStore() {
    StoreView view;
    view.State = GameState::InGame;
    view.HasPlayer = true;
    view.Player.Capacity = 3;
    view.UpgradeButtonShown = true;

    auto reg = Make(StationKind::Register, "Register", {0, 0, -8});
    reg.Open = true;
    auto pile = Make(StationKind::MoneyPile, "Pile", {2, 0, -8});
    auto bin = Make(StationKind::TrashBox, "Bin", {-10, 0, -10});
    auto comics = Make(StationKind::Shelf, "ComicShelf", {-5, 0, 0});
    comics.Open = true;
    comics.Item = ItemType::ComicSpider;
    comics.Capacity = 6;
    comics.Stock = 6;
    auto comics2 = comics;
    // The copy brings the first shelf's item and stock along, but also its id; adding 1000 keeps
    // the two apart, as in 104 and 1104 for the first store built.
    comics2.Id += 1000;
    comics2.Name = "ComicShelf2";
    comics2.Where.Centre = {-5, 0, 4};
    auto figures = Make(StationKind::Shelf, "FigureShelf", {5, 0, 0});
    figures.Open = true;
    figures.Item = ItemType::FigureSpider;
    figures.Capacity = 4;
    figures.Stock = 4;
    auto press = Make(StationKind::Machine, "ComicMachine", {-8, 0, 8});
    press.Open = true;
    press.Item = ItemType::ComicSpider;
    press.Capacity = 5;
    press.Interval = 3.0f;
    auto painter = Make(StationKind::Machine, "FigureMachine", {8, 0, 8});
    painter.Open = true;
    painter.Item = ItemType::FigureSpider;
    painter.Capacity = 5;
    painter.Interval = 4.0f;
    auto patch = Make(StationKind::Shelf, "LockedShelf", {0, 0, 6});
    patch.Offered = true;
    patch.Cost = 200;
    auto hidden = Make(StationKind::Machine, "HiddenMachine", {0, 0, 10});
    // The lowest of the three station prices (10, 200, 350), but Offered is left at its default,
    // so price alone must not decide a choice.
    hidden.Cost = 10;
    auto pad = Make(StationKind::Upgrader, "Pad", {-8, 0, 5});
    pad.Offered = true;
    pad.TakesMoney = true;
    pad.Cost = 350;
    pad.Level = 0;
    pad.MaxLevel = 4;
    view.Stations = {reg, pile, bin, comics, comics2, figures, press, painter, patch, hidden, pad};

    MenuUpgradeView capacity;
    capacity.Name = "player capacity";
    capacity.Button = 900;
    capacity.Shown = true;
    capacity.Price = 70;
    MenuUpgradeView price;
    price.Name = "comic price";
    price.Button = 901;
    price.ItemsTab = true;
    // Cheaper than the capacity entry, 20 against 70, but not on show.
    price.Shown = false;
    price.Price = 20;
    view.MenuUpgrades = {capacity, price};
    return view;
}

// The reference points into view.Stations, so adding or removing stations can invalidate it.
StationView& Station(StoreView& view, const std::string& name) {
    for (auto& s : view.Stations)
        if (s.Name == name) return s;
    // This records the failure without stopping the test, so something must still be returned; the
    // list must not be empty.
    ADD_FAILURE() << "no station " << name;
    return view.Stations.front();
}

std::uint64_t IdOf(const StoreView& view, const std::string& name) {
    for (const auto& s : view.Stations)
        if (s.Name == name) return s.Id;
    // An unknown name gives 0 without failing the test; ids made here start above 100, so it
    // matches none of them.
    return 0;
}
