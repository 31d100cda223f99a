/*
 * Builds the table through which scene and template files reach the game's components. Describe
 * ties a component type to the name used in a file, and each chained Field ties a key to a member
 * of that type. RegisterGameComponents is the single entry point: it runs the groups defined here,
 * then those that the character, station, checkout, level and staff sources supply, and last
 * GameContent. The strings are part of the file format, so renaming one means changing the scene
 * and template files that use it.
 */
#include "game/GameComponents.h"

#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/FootSteps.h"
#include "game/audio/SoundAsset.h"
#include "game/audio/UIButton.h"
#include "game/characters/CharacterComponents.h"
#include "game/content/GameContent.h"
#include "game/core/AutoDestroy.h"
#include "game/core/DoNotDestroyThat.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingSceneManager.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/core/SceneLoader.h"
#include "game/level/LevelComponents.h"
#include "game/stations/BatmanComic.h"
#include "game/stations/BatmanFigure.h"
#include "game/stations/CheckoutComponents.h"
#include "game/stations/DrDoomFigure.h"
#include "game/stations/DrOctopusFigure.h"
#include "game/stations/IronmanComic.h"
#include "game/stations/IronmanFigure.h"
#include "game/stations/ItemPlacer.h"
#include "game/stations/JokerFigure.h"
#include "game/stations/Money.h"
#include "game/stations/SpidermanComic.h"
#include "game/stations/SpidermanFigure.h"
#include "game/stations/StaffComponents.h"
#include "game/stations/StationComponents.h"
#include "game/ui/UIManager.h"

namespace game {

// Reaches the private fields that scene files set.
class GameComponentRegistration {
public:
    static void Core();
    static void Screens();
};

namespace {

// Registers one kind of item under its own name with the seven fields the kinds share. The field
// types are spelled out because &T::Cost has type int Item::*, a pointer to a member of the base,
// and would not by itself lead back to T. The word "template" before each Field is required: the
// object returned by Describe<T> depends on T, and without it the compiler would read the
// following < as less-than.
template <class T>
void DescribeItem(const char* name) {
    // The fields live in Item; name them through T so each kind gets the full list.
    engine::Describe<T>(name)
        .template Field<int>("Cost", &T::Cost)
        .template Field<engine::Ref<engine::Rigidbody>>("Rigidbody", &T::Rigidbody)
        .template Field<std::vector<engine::Ref<engine::Collider>>>("Colliders", &T::Colliders)
        .template Field<AreaType>("AreaType", &T::AreaType)
        .template Field<ItemType>("Type", &T::Type)
        .template Field<engine::Ref<ItemPlacer>>("Placer", &T::Placer)
        .template Field<std::string>("ItemSprite", &T::ItemSprite);
}

}  // namespace

// A member of GameComponentRegistration rather than a free function, so that classes which
// befriend that class can have their private members named here. A new field with private access
// belongs in Core or Screens, not in the free functions below.
void GameComponentRegistration::Core() {
    engine::Describe<GameManager>("GameManager")
        .Field("CurrentGameState", &GameManager::CurrentGameState)
        .Field("UIManager", &GameManager::UIManager);
    engine::Describe<SceneLoader>("SceneLoader")
        .Field("allScenes", &SceneLoader::allScenes)
        .Field("_testSceneIndex", &SceneLoader::_testSceneIndex);
    // Described without fields: a file can place this component but has nothing to configure on
    // it.
    engine::Describe<LoadingSceneManager>("LoadingSceneManager");
    engine::Describe<AutoDestroy>("AutoDestroy").Field("delay", &AutoDestroy::delay);
    engine::Describe<DoNotDestroyThat>("DoNotDestroyThat");
    using P = ObjectPoolingManager;
    // For each kind of item there is a template to copy and a pool to hold the copies, and both
    // need a line when a kind is added. ItemCount is the one field with limits, given as its two
    // extra arguments. The lower limit is the smallest int, so only the upper one restricts
    // anything: -5 lies inside the range, 20000 outside.
    engine::Describe<P>("ObjectPoolingManager")
        .Field("Items", &P::Items)
        .Field("MoneyTemplate", &P::MoneyTemplate)
        .Field("NonInteractableMoneyTemplate", &P::NonInteractableMoneyTemplate)
        .Field("SpiderFigureTemplate", &P::SpiderFigureTemplate)
        .Field("SpiderComicTemplate", &P::SpiderComicTemplate)
        .Field("DrOctopusFigureTemplate", &P::DrOctopusFigureTemplate)
        .Field("BatmanComicTemplate", &P::BatmanComicTemplate)
        .Field("BatmanFigureTemplate", &P::BatmanFigureTemplate)
        .Field("JokerFigureTemplate", &P::JokerFigureTemplate)
        .Field("IronmanComicTemplate", &P::IronmanComicTemplate)
        .Field("IronmanFigureTemplate", &P::IronmanFigureTemplate)
        .Field("DrDoomFigureTemplate", &P::DrDoomFigureTemplate)
        .Field("Casier", &P::Casier)
        .Field("ItemParent", &P::ItemParent)
        .Field("ItemCount", &P::ItemCount, std::numeric_limits<int>::min(), 10000)  // below 1: empty pools
        .Field("CustomerTemplate", &P::CustomerTemplate)
        .Field("EmployeeTemplate", &P::EmployeeTemplate)
        .Field("AIParent", &P::AIParent)
        .Field("MoneyPool", &P::MoneyPool)
        .Field("NonInteractableMoneyPool", &P::NonInteractableMoneyPool)
        .Field("SpidermanComicPool", &P::SpidermanComicPool)
        .Field("SpidermanFigurePool", &P::SpidermanFigurePool)
        .Field("DrOctopusFigurePool", &P::DrOctopusFigurePool)
        .Field("BatmanComicPool", &P::BatmanComicPool)
        .Field("BatmanFigurePool", &P::BatmanFigurePool)
        .Field("JokerFigurePool", &P::JokerFigurePool)
        .Field("IronmanComicPool", &P::IronmanComicPool)
        .Field("IronmanFigurePool", &P::IronmanFigurePool)
        .Field("DrDoomFigurePool", &P::DrDoomFigurePool)
        .Field("CustomerPool", &P::CustomerPool)
        .Field("EmployeePool", &P::EmployeePool);
}

namespace {

// A new kind of item needs its own DescribeItem call here, with a name no other component uses.
// These are free functions, so they can name only members that are accessible to everyone.
void RegisterStations() {
    DescribeItem<SpidermanComic>("SpidermanComic");
    DescribeItem<SpidermanFigure>("SpidermanFigure");
    DescribeItem<DrOctopusFigure>("DrOctopusFigure");
    DescribeItem<BatmanComic>("BatmanComic");
    DescribeItem<BatmanFigure>("BatmanFigure");
    DescribeItem<JokerFigure>("JokerFigure");
    DescribeItem<IronmanComic>("IronmanComic");
    DescribeItem<IronmanFigure>("IronmanFigure");
    DescribeItem<DrDoomFigure>("DrDoomFigure");
    engine::Describe<ItemPlacer>("ItemPlacer")
        .Field("IsItFull", &ItemPlacer::IsItFull)
        .Field("Placer", &ItemPlacer::Placer);
    // Does not go through DescribeItem, so a Money entry in a file has none of the item keys such
    // as Cost or Placer.
    engine::Describe<Money>("Money");
}

// The entries of soundClipArray are read and written by the FieldCodec specialisation for
// SoundAudioClip, which has its own list of keys; a new member of an entry is added there, not
// here.
void RegisterAudio() {
    engine::Describe<SoundAsset>("SoundAsset")
        .Field("sfxMixer", &SoundAsset::sfxMixer)
        .Field("soundClipArray", &SoundAsset::soundClipArray)
        .Field("musicHandlers", &SoundAsset::musicHandlers);
    engine::Describe<FootSteps>("FootSteps");
    // CurrentType can be set in a file, but UIButton::OnEnabled replaces it with the stored
    // setting.
    engine::Describe<UIButton>("UIButton")
        .Field("SourceType", &UIButton::SourceType)
        .Field("CurrentType", &UIButton::CurrentType)
        .Field("Btn", &UIButton::Btn)
        .Field("OnPlacer", &UIButton::OnPlacer)
        .Field("OffPlacer", &UIButton::OffPlacer)
        .Field("ImgToggle", &UIButton::ImgToggle);
}

}  // namespace

// Registers the screen manager, its groups and the settings menu. Keys repeat the member names
// letter for letter, "LevelComplateGroup" included, so correcting the spelling on one side only
// would break the match with the files.
void GameComponentRegistration::Screens() {
    engine::Describe<UIManager>("UIManager")
        .Field("MainMenuGroup", &UIManager::MainMenuGroup)
        .Field("StartupAnimGroup", &UIManager::StartupAnimGroup)
        .Field("InGameGroup", &UIManager::InGameGroup)
        .Field("PauseMenuGroup", &UIManager::PauseMenuGroup)
        .Field("LevelComplateGroup", &UIManager::LevelComplateGroup)
        .Field("GameOverMenuGroup", &UIManager::GameOverMenuGroup)
        .Field("AlwaysOnGroup", &UIManager::AlwaysOnGroup)
        .Field("isVideoUI", &UIManager::isVideoUI);
    engine::Describe<UIMainMenuGroup>("UIMainMenuGroup").Field("BtnTapToStart", &UIMainMenuGroup::BtnTapToStart);
    engine::Describe<UIStartupAnim>("UIStartupAnim");
    engine::Describe<UIInGameGroup>("UIInGameGroup")
        .Field("Joystick", &UIInGameGroup::Joystick)
        .Field("PlayerCanvas", &UIInGameGroup::PlayerCanvas)
        .Field("CustomerCanvasPool", &UIInGameGroup::CustomerCanvasPool);
    engine::Describe<UIPauseMenuGroup>("UIPauseMenuGroup");
    engine::Describe<UILevelComplateGroup>("UILevelComplateGroup")
        .Field("BtnNextLevel", &UILevelComplateGroup::BtnNextLevel);
    engine::Describe<UIGameOverMenuGroup>("UIGameOverMenuGroup")
        .Field("BtnGameOver", &UIGameOverMenuGroup::BtnGameOver);
    engine::Describe<UIAlwaysOnGroup>("UIAlwaysOnGroup")
        .Field("SettingMenu", &UIAlwaysOnGroup::SettingMenu)
        .Field("UpgradeMenu", &UIAlwaysOnGroup::UpgradeMenu)
        .Field("TxtCurrency", &UIAlwaysOnGroup::TxtCurrency)
        .Field("BtnSettings", &UIAlwaysOnGroup::BtnSettings)
        .Field("BtnUpgrade", &UIAlwaysOnGroup::BtnUpgrade);
    engine::Describe<UISettingMenu>("UISettingMenu").Field("BtnClose", &UISettingMenu::BtnClose);
}

// InstallGame calls this for every world it prepares, before it adds the scene manager, so the
// names are known by the time a scene is loaded. Repeated calls in one process are normal, and
// whatever is added here must tolerate them.
void RegisterGameComponents() {
    GameComponentRegistration::Core();
    GameComponentRegistration::Screens();
    RegisterAudio();
    RegisterStations();
    RegisterCharacterComponents();
    RegisterStationComponents();
    RegisterCheckoutComponents();
    RegisterLevelComponents();
    RegisterStaffComponents();
    GameContent::Register();
}

}  // namespace game
