/*
 * Checks which backend AudioBackendFactory::Open picks, steering SDL through its SDL_AUDIODRIVER
 * variable, which is cleared again before the assertions so a failure cannot carry it into later
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/SilentBackend.h"

using engine::AudioBackendFactory;
using engine::SilentBackend;

TEST(AudioBackendFactory, HeadlessIsSilent) {
    const auto backend = AudioBackendFactory::Open(true);
    EXPECT_NE(dynamic_cast<SilentBackend*>(backend.get()), nullptr);
}

TEST(AudioBackendFactory, FallsBackToSilenceWithoutADevice) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    const auto backend = AudioBackendFactory::Open(false);
    ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<SilentBackend*>(backend.get()), nullptr);
}

TEST(AudioBackendFactory, OpensTheDeviceWhenThereIsOne) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto backend = AudioBackendFactory::Open(false);
    ::unsetenv("SDL_AUDIODRIVER");
    // Needed before the cast: dynamic_cast of a null pointer is null as well, so the check below
    // would pass without a backend.
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(dynamic_cast<SilentBackend*>(backend.get()), nullptr) << "fell back although SDL had a driver";
}
