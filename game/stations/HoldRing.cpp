/*
 * Fills a ring with a tween that starts from the ring's current amount and asks on every update
 * whether somebody still holds it.
 */
#include "game/stations/HoldRing.h"

#include <utility>

#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

namespace game {

void HoldRing::Fill(engine::Component& owner, engine::UiImage& ring, engine::Tween& fill, float seconds,
                    std::function<bool()> nobodyOn, std::function<void()> filled) {
    engine::Ref<engine::UiImage> image = ring;
    fill = engine::Tweens::Float(
               ring, [image] { return image ? image->FillAmount : 0.0f; },
               [image](float v) {
                   if (image) image->FillAmount = v;
               },
               1.0f, seconds)
               .LinkTo(owner)
               .OnUpdate([image, &fill, nobodyOn = std::move(nobodyOn)] {
                   if (!nobodyOn()) return;
                   if (image) image->FillAmount = 0.0f;
                   // The callback uses the caller's `fill` by reference, so that handle must live
                   // as long as the tween.
                   fill.Kill();
               })
               .OnComplete(std::move(filled));
}

}  // namespace game
