/*
 * Turns areas and product kinds into the names shown to players and the names of their pictures.
 * Each function is a plain switch, and a value it does not list gives an empty string. HeroArt
 * adds its pictures under these names and AreaSign asks for its emblem through the same function,
 * so a picture name changed here changes for both.
 */
#include "game/level/HeroNames.h"

namespace game {

std::string HeroNames::AreaTitle(AreaType area) {
    switch (area) {
        case AreaType::Spiderman: return "WEB HERO";
        case AreaType::Batman: return "NIGHT KNIGHT";
        case AreaType::Ironman: return "IRON ACE";
        default: return "";
    }
}

std::string HeroNames::ProductName(ItemType type) {
    switch (type) {
        case ItemType::ComicSpider: return "Web Hero Comic";
        case ItemType::FigureSpider: return "Web Hero Figure";
        case ItemType::FigureDrOctopus: return "Doc Tentacle Figure";
        case ItemType::ComicBatman: return "Night Knight Comic";
        case ItemType::FigureBatman: return "Night Knight Figure";
        case ItemType::FigureJoker: return "Grin Jester Figure";
        case ItemType::ComicIron: return "Iron Ace Comic";
        case ItemType::FigureIron: return "Iron Ace Figure";
        case ItemType::FigureDoom: return "Steel Tyrant Figure";
        default: return "";
    }
}

// These names must differ from the cover names, because HeroArt puts both sorts of picture into
// one library.
std::string HeroNames::EmblemPicture(AreaType area) {
    switch (area) {
        case AreaType::Spiderman: return "EmblemWebHero";
        case AreaType::Batman: return "EmblemNightKnight";
        case AreaType::Ironman: return "EmblemIronAce";
        default: return "";
    }
}

std::string HeroNames::CoverPicture(AreaType area) {
    switch (area) {
        case AreaType::Spiderman: return "CoverWebHero";
        case AreaType::Batman: return "CoverNightKnight";
        case AreaType::Ironman: return "CoverIronAce";
        default: return "";
    }
}

}  // namespace game
