#pragma once

namespace game {

// Names shared by the scene loader and the development tools.
struct GlobalConsts {
    static constexpr const char* MainSceneName = "Main";
    static constexpr const char* MainScenePath = "assets/scenes/Main.json";
    static constexpr const char* LoadSceneName = "LoadScene";

    struct TemplateCustomData {
        static constexpr const char* EditorConfigFilePath = "TemplateCustomData/EditorConfig.json";
    };
};

}  // namespace game
