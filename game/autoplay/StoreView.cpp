/*
 * Answers questions about one copied StoreView: finding a station by id or kind, and counting
 * purchases. BoughtCount and PurchasableCount walk the same stations and menu rows, one adding up
 * what is done and the other what is possible, so that EverythingBought can compare them. A kind
 * counted in one must be counted in the other.
 */
#include "game/autoplay/StoreView.h"

namespace game {

const char* ToString(StationKind kind) {
    switch (kind) {
        case StationKind::TutorialMoney: return "tutorial money";
        case StationKind::Area: return "area";
        case StationKind::Machine: return "machine";
        case StationKind::Shelf: return "shelf";
        case StationKind::Register: return "register";
        case StationKind::MoneyPile: return "money pile";
        case StationKind::Upgrader: return "upgrader";
        case StationKind::TrashBox: return "trash box";
    }
    return "?";
}

const StationView* StoreView::Find(std::uint64_t id) const {
    for (const auto& s : Stations)
        if (s.Id == id) return &s;
    return nullptr;
}

const StationView* StoreView::First(StationKind kind) const {
    for (const auto& s : Stations)
        if (s.Kind == kind) return &s;
    return nullptr;
}

namespace {
bool IsArea(StationKind kind) {
    return kind == StationKind::Area || kind == StationKind::Machine || kind == StationKind::Shelf;
}
}  // namespace

// Two open shelves, a locked machine and an upgrader at level 1 of 3 give 3 here and 6 in
// PurchasableCount.
int StoreView::BoughtCount() const {
    int n = 0;
    for (const auto& s : Stations) {
        if (IsArea(s.Kind) && s.Open) ++n;
        if (s.Kind == StationKind::Upgrader) n += s.Level;
    }
    for (const auto& m : MenuUpgrades) n += m.Level;
    return n;
}

int StoreView::PurchasableCount() const {
    int n = 0;
    for (const auto& s : Stations) {
        if (IsArea(s.Kind)) ++n;
        if (s.Kind == StationKind::Upgrader) n += s.MaxLevel;
    }
    for (const auto& m : MenuUpgrades) n += m.MaxLevel;
    return n;
}

}  // namespace game
