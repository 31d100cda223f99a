/*
 * Registers the render components with the component registry, tying each component and field name
 * to a type and a member pointer. It is one function of chained calls that keeps no state of its
 * own, so it has to run before a scene that uses these names is read.
 */
#include "engine/render/RenderComponents.h"
#include "engine/render/ShapeNames.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraBlend.h"
#include "engine/render/CameraShot.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    // The quoted name and the member may differ: "Shape" is stored in ShapeKind.
    Describe<MeshRenderer>("MeshRenderer")
        .Field("Shape", &MeshRenderer::ShapeKind)
        .Field("Size", &MeshRenderer::Size)
        .Field("Offset", &MeshRenderer::Offset)
        .Field("Colour", &MeshRenderer::Colour)
        .Field("Texture", &MeshRenderer::Texture)
        .Field("CastShadows", &MeshRenderer::CastShadows)
        .Field("Unlit", &MeshRenderer::Unlit);
    // The bounds keep the angle off 0 and 180 degrees, where the tangent of half the angle is zero
    // or infinite.
    Describe<Camera>("Camera")
        .Field("FieldOfView", &Camera::FieldOfView, 1.0f, 179.0f)
        .Field("Near", &Camera::Near)
        .Field("Far", &Camera::Far)
        .Field("ClearColour", &Camera::ClearColour)
        .Field("Main", &Camera::Main);
    Describe<CameraBlend>("CameraBlend").Field("BlendSeconds", &CameraBlend::BlendSeconds);
    // Has no fields to describe, only its name.
    Describe<CameraShot>("CameraShot");
    Describe<Light>("Light")
        .Field("Colour", &Light::Colour)
        .Field("Intensity", &Light::Intensity)
        .Field("AmbientColour", &Light::AmbientColour)
        .Field("Shadows", &Light::Shadows)
        .Field("ShadowStrength", &Light::ShadowStrength)
        .Field("ShadowDistance", &Light::ShadowDistance)
        .Field("ShadowSoftness", &Light::ShadowSoftness);
    Describe<CharacterModel>("CharacterModel")
        .Field("BodyColour", &CharacterModel::BodyColour)
        .Field("SkinColour", &CharacterModel::SkinColour)
        .Field("LegColour", &CharacterModel::LegColour)
        .Field("Height", &CharacterModel::Height)
        .Field("StepRate", &CharacterModel::StepRate);
}

}  // namespace engine
