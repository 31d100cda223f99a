#pragma once

namespace engine {

// How an AudioClip stores its samples; the backend converts to the device format when it loads.
enum class SampleFormat { Float32, Int16 };

}  // namespace engine
