#pragma once

#include "engine/nav/NavBuildInput.h"

namespace engine::test {

// A 40 m x 40 m store floor (top at y = 0) with 50 obstacles: four walls along the edges, a
// counter, and 45 shelves in 9 rows of 5, turned by 0, 20 or -20 degrees. Aisles stay at least
// 2 m wide. Shared by the tests and the benchmarks.
inline NavBuildInput MakeStoreLayout() {
    NavBuildInput input;
    input.WalkableBoxes.push_back(NavBox::AxisAligned({0.0f, -0.1f, 0.0f}, {20.0f, 0.1f, 20.0f}));
    input.Obstacles.push_back(NavBox::AxisAligned({19.9f, 1.5f, 0.0f}, {0.1f, 1.5f, 20.0f}));
    input.Obstacles.push_back(NavBox::AxisAligned({-19.9f, 1.5f, 0.0f}, {0.1f, 1.5f, 20.0f}));
    input.Obstacles.push_back(NavBox::AxisAligned({0.0f, 1.5f, 19.9f}, {20.0f, 1.5f, 0.1f}));
    input.Obstacles.push_back(NavBox::AxisAligned({0.0f, 1.5f, -19.9f}, {20.0f, 1.5f, 0.1f}));
    input.Obstacles.push_back(NavBox::AxisAligned({0.0f, 0.5f, 17.5f}, {1.5f, 0.5f, 0.5f}));
    const float yaws[3] = {0.0f, 20.0f, -20.0f};
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 5; ++column) {
            const glm::vec3 center(-14.0f + 7.0f * static_cast<float>(column), 0.9f,
                                   -14.4f + 3.6f * static_cast<float>(row));
            input.Obstacles.push_back(NavBox::Yawed(center, {1.2f, 0.9f, 0.3f}, yaws[(row * 5 + column) % 3]));
        }
    }
    return input;
}

}  // namespace engine::test
