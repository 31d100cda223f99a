#include "game/stations/StaffComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Character.h"
#include "game/stations/Door.h"
#include "game/stations/HROffice.h"
#include "game/stations/ManagerOffice.h"
#include "game/stations/Outside.h"
#include "game/stations/TrashBox.h"

namespace game {

// Reaches the private fields that scene files set and dumps show.
class StaffComponentRegistration {
public:
    static void Stations();
    template <class T>
    static void DescribeOffice(const char* name);
};

template <class T>
void StaffComponentRegistration::DescribeOffice(const char* name) {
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
    engine::Describe<Door>("Door")
        .Field("Left", &Door::Left)
        .Field("Right", &Door::Right)
        .Field("_characters", &Door::_characters)
        .Field("isDoorOpen", &Door::isDoorOpen);
    engine::Describe<Outside>("Outside").Field("OutsideObject", &Outside::OutsideObject);
    DescribeOffice<HROffice>("HROffice");
    DescribeOffice<ManagerOffice>("ManagerOffice");
}

void RegisterStaffComponents() { StaffComponentRegistration::Stations(); }

}  // namespace game
