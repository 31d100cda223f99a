/*
 * Lists, for the component registry, the fields of the back-room stations, the employees and the
 * upgrade menu under the names scene files use. RegisterStaffComponents runs Stations and then
 * Menu, and each builds its descriptions as chains of a text name and a member pointer. Types that
 * share a base go through a template, so that their common fields are written down once:
 * DescribeOffice for the two offices, DescribePanel for the four character panels. The text names
 * are a data format of their own: renaming a C++ member leaves them valid, while changing a string
 * cuts off the scene files that use it.
 */
#include "game/stations/StaffComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Character.h"
#include "game/characters/Employee.h"
#include "game/stations/Door.h"
#include "game/stations/HROffice.h"
#include "game/stations/Item.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/Machine.h"
#include "game/stations/ManagerOffice.h"
#include "game/stations/Outside.h"
#include "game/stations/StationEnumNames.h"
#include "game/stations/TrashBox.h"
#include "game/stations/UpgradeMachine.h"
#include "game/ui/UIUpgradeMenu.h"
#include "game/ui/UIVerticalList.h"

namespace game {

// Reaches the private fields that scene files set and dumps show.
class StaffComponentRegistration {
public:
    static void Stations();
    static void Menu();
    template <class T>
    static void DescribeOffice(const char* name);
};

// Both offices get the same list because the pointers name members of their common base, Office; T
// only decides which component type the list belongs to. A field added here therefore appears on
// both, and one that a single office owns needs its own Field call on that type.
template <class T>
void StaffComponentRegistration::DescribeOffice(const char* name) {
    // Unlike the purchasable areas' list, this one includes the two key strings, _currentstateInt
    // and _costInt, beside the state and the price.
    engine::Describe<T>(name)
        .Field("NextObject", &Office::NextObject)
        .Field("CurrentState", &Office::CurrentState)
        .Field("Cost", &Office::Cost)
        .Field("_currentstateInt", &Office::_currentstateInt)
        .Field("_costInt", &Office::_costInt)
        .Field("Active", &Office::Active)
        .Field("Passive", &Office::Passive)
        .Field("TxtCost", &Office::TxtCost)
        .Field("MoneyVfx", &Office::MoneyVfx)
        .Field("Animator", &Office::Animator)
        .Field("ImgOutline", &Office::ImgOutline)
        .Field("ImgColorBg", &Office::ImgColorBg);
}

void StaffComponentRegistration::Stations() {
    engine::Describe<TrashBox>("TrashBox")
        .Field("_characters", &TrashBox::_characters)
        .Field("_removeItemDuration", &TrashBox::_removeItemDuration)
        .Field("ItemParent", &TrashBox::ItemParent);
    // The door's list of characters and its open flag are described along with its two wings, so
    // the running state is covered as well as the setup.
    engine::Describe<Door>("Door")
        .Field("Left", &Door::Left)
        .Field("Right", &Door::Right)
        .Field("_characters", &Door::_characters)
        .Field("isDoorOpen", &Door::isDoorOpen);
    engine::Describe<Outside>("Outside").Field("OutsideObject", &Outside::OutsideObject);
    // Cost and _cost are two separate members, as are UpgradeCount and _upgradeCount; only the
    // underscore and the first letter's case tell their names apart, so each string must stay with
    // its own pointer.
    engine::Describe<UpgradeMachine>("UpgradeMachine")
        .Field("Machine", &UpgradeMachine::Machine)
        .Field("UpgradeCount", &UpgradeMachine::UpgradeCount)
        .Field("Cost", &UpgradeMachine::Cost)
        .Field("Animator", &UpgradeMachine::Animator)
        .Field("_cost", &UpgradeMachine::_cost)
        .Field("TxtCost", &UpgradeMachine::TxtCost)
        .Field("ID", &UpgradeMachine::ID)
        .Field("_upgradeCount", &UpgradeMachine::_upgradeCount)
        .Field("_costInt", &UpgradeMachine::_costInt);
    // Added to the fields every character shares, described with the other characters.
    engine::Describe<Employee>("Employee")
        .Field("AreaType", &Employee::AreaType)
        .Field("ShelfPlacer", &Employee::ShelfPlacer)
        .Field("MachinePlacer", &Employee::MachinePlacer)
        .Field("_isAction", &Employee::_isAction)
        .Field("CanInterackt", &Employee::CanInterackt)
        .Field("BornPlaver", &Employee::BornPlaver)
        .Field("Interactable", &Character::Interactable);
    // The template is instantiated here, in the same source file as its definition, so no header
    // has to carry it.
    DescribeOffice<HROffice>("HROffice");
    DescribeOffice<ManagerOffice>("ManagerOffice");
}

namespace {

// Each character panel names the shared widgets its own way in scene files.
template <class T>
void DescribePanel(const char* name, const char* who, const char* moveCost) {
    // The prefix goes into the middle of each name: "Spidi" gives BtnSpidiMove,
    // TxtSpidiCapacityCost and TxtSpidiMoveLevel. The move cost is passed in whole because its
    // name has a small m, as in TxtSpidimoveCost, which the pattern of the others would miss.
    // TxtTitle has no prefix and is the same for every panel. Being a free function, this can name
    // only members of UIWorkerUpgrade that are open to it.
    const std::string w = who;
    engine::Describe<T>(name)
        .Field("Btn" + w + "Move", &UIWorkerUpgrade::BtnMove)
        .Field("Btn" + w + "Capacity", &UIWorkerUpgrade::BtnCapacity)
        .Field(moveCost, &UIWorkerUpgrade::TxtMoveCost)
        .Field("Txt" + w + "CapacityCost", &UIWorkerUpgrade::TxtCapacityCost)
        .Field("Txt" + w + "MoveLevel", &UIWorkerUpgrade::TxtMoveLevel)
        .Field("Txt" + w + "CapacityLevel", &UIWorkerUpgrade::TxtCapacityLevel)
        .Field("TxtTitle", &UIWorkerUpgrade::TxtTitle);
}

}  // namespace

void StaffComponentRegistration::Menu() {
    // The second argument must match the spelling inside the scene names, not the class name:
    // UIIronUpgrade goes with "Iron". A wrong prefix still compiles, since the names are plain
    // strings.
    DescribePanel<UIPlayerUpgrade>("UIPlayerUpgrade", "Player", "TxtPlayermoveCost");
    DescribePanel<UISpidiUpgrade>("UISpidiUpgrade", "Spidi", "TxtSpidimoveCost");
    DescribePanel<UIBatmanUpgrade>("UIBatmanUpgrade", "Batman", "TxtBatmanmoveCost");
    DescribePanel<UIIronUpgrade>("UIIronUpgrade", "Iron", "TxtIronmoveCost");
    // The item panel has one button and one cost, and its names carry no prefix, so it is
    // described directly instead of through DescribePanel.
    engine::Describe<UIItemUpgrade>("UIItemUpgrade")
        .Field("Item", &UIItemUpgrade::Item)
        .Field("BtnUpgrade", &UIItemUpgrade::BtnUpgrade)
        .Field("TxtCost", &UIItemUpgrade::TxtCost)
        .Field("Txtyuzde", &UIItemUpgrade::Txtyuzde)
        .Field("TxtName", &UIItemUpgrade::TxtName);
    engine::Describe<UIVerticalList>("UIVerticalList")
        .Field("Columns", &UIVerticalList::Columns)
        .Field("Spacing", &UIVerticalList::Spacing);
    // The strings repeat the member names letter for letter, ItemConcent included; correcting the
    // spelling in the string alone would break the link to scene files that use it.
    engine::Describe<UIUpgradeMenu>("UIUpgradeMenu")
        .Field("BtnWorkers", &UIUpgradeMenu::BtnWorkers)
        .Field("BtnItems", &UIUpgradeMenu::BtnItems)
        .Field("Workers", &UIUpgradeMenu::Workers)
        .Field("Items", &UIUpgradeMenu::Items)
        .Field("BtnClose", &UIUpgradeMenu::BtnClose)
        .Field("Content", &UIUpgradeMenu::Content)
        .Field("ItemConcent", &UIUpgradeMenu::ItemConcent)
        .Field("PlayerUpgrade", &UIUpgradeMenu::PlayerUpgrade)
        .Field("SpidiUpgrade", &UIUpgradeMenu::SpidiUpgrade)
        .Field("BatmanUpgrade", &UIUpgradeMenu::BatmanUpgrade)
        .Field("IronUpgrade", &UIUpgradeMenu::IronUpgrade)
        .Field("Item", &UIUpgradeMenu::Item);
}

void RegisterStaffComponents() {
    StaffComponentRegistration::Stations();
    StaffComponentRegistration::Menu();
}

}  // namespace game
