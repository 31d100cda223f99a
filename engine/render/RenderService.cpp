/*
 * Draws a world frame by frame and hands out its pixels, statistics and control over cached GPU
 * memory. The public methods forward to Impl, where Draw collects the items, updates the shadow
 * map if shadows are on, draws the scene, particles and world widgets, smooths edges if set up to,
 * adds the screen widgets and presents. Items, Stats and the shadow focus are shared by these
 * steps, so collecting comes first and the shadow map comes before the scene that samples it. A
 * non-null Frame means the GPU objects exist; drawing, reading and releasing test it first.
 */
#include "engine/render/RenderService.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/EdgeSmoothPass.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShader.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/Light.h"
#include "engine/render/MeshCache.h"
#include "engine/render/MeshPass.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/ScreenshotWriter.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowCache.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiDrawer.h"
#include "engine/scene/World.h"
#include "engine/ui/PictureLibrary.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiService.h"

namespace engine {

struct RenderService::Impl {
    Platform& Target;
    // Weak, so the service does not prolong the context's life but can tell when it has ended.
    std::weak_ptr<const void> Context;
    RenderSettings Settings;
    RenderStats Stats;
    World* LastWorld = nullptr;

    PictureLibrary OwnPictures;
    std::unordered_set<std::string> ReportedTextures;
    std::function<const UiDrawList*(const World&)> UiSource;
    // Keys of the pictures in the last frame's widget lists. ReleaseUnused keeps these textures,
    // as no component it walks refers to them.
    std::unordered_set<std::string> UiPicturesDrawn;

    // Mesh shader variants by [ShadowLookup][textured], compiled when first drawn with.
    std::unique_ptr<GlShader> MeshShaders[3][2];
    std::unique_ptr<GlShader> ShadowShader, UiShader;
    std::unique_ptr<FrameTarget> Frame;
    std::unique_ptr<EdgeSmoothPass> EdgeSmooth;
    std::unique_ptr<ShadowMap> Shadow;
    std::unique_ptr<MeshPass> ColourPass, ShadowPass;
    std::unique_ptr<UiDrawer> Ui;
    std::unique_ptr<ParticleDrawer> Particles;
    MeshCache Meshes;
    TextureCache Textures;

    // This frame's items. The caster lists in Plan and SeenMovers are indices into this vector, so
    // it must not change between planning and drawing.
    std::vector<DrawItem> Items;
    std::vector<InstanceData> ColourInstances, ShadowInstances;
    std::vector<MeshBatch> ColourBatches, ShadowBatches;
    std::unique_ptr<ShadowCache> ShadowCasting;
    ShadowPlan Plan;
    std::vector<int> SeenMovers;
    // Kept from frame to frame so the shadow map need not follow each small camera move. DrawScene
    // also measures its texel size at this point.
    glm::vec3 ShadowFocus{0.0f};
    bool HasShadowFocus = false;

    Impl(Platform& platform, RenderSettings settings) : Target(platform), Settings(settings) {}

    bool ContextAlive() const { return !Context.expired(); }

    // Needs a current context. Frame comes before EdgeSmooth because its PostPass decides whether
    // smoothing is wanted, and Shadow before ShadowCasting, which takes the map's actual
    // resolution rather than the setting.
    void Create() {
        Context = Target.GraphicsLifetime();
        ShadowShader = std::make_unique<GlShader>(
            "shadow", std::string(ShaderSources::InstanceAttributes) + ShaderSources::ShadowVertex,
            ShaderSources::ShadowFragment);
        UiShader = std::make_unique<GlShader>("ui", ShaderSources::UiVertex, ShaderSources::UiFragment);
        Frame = std::make_unique<FrameTarget>(Settings.Samples, Settings.EdgeSmoothing, Settings.DrawToWindow);
        if (Frame->PostPass()) EdgeSmooth = std::make_unique<EdgeSmoothPass>();
        Shadow = std::make_unique<ShadowMap>(Settings.ShadowMapSize);
        ShadowCasting = std::make_unique<ShadowCache>(Shadow->Resolution());
        ColourPass = std::make_unique<MeshPass>();
        ShadowPass = std::make_unique<MeshPass>();
        Ui = std::make_unique<UiDrawer>();
        Particles = std::make_unique<ParticleDrawer>();
    }

    // Frees every GPU object while the context is still current; drawing stops after.
    void ReleaseGpu() {
        Ui.reset();
        Particles.reset();
        ColourPass.reset();
        ShadowPass.reset();
        Shadow.reset();
        // An empty Frame is also the sign that nothing can be drawn any more: OnDraw and
        // ReleaseUnused return early and ReadPixels throws.
        Frame.reset();
        EdgeSmooth.reset();
        for (auto& row : MeshShaders)
            for (auto& shader : row) shader.reset();
        ShadowShader.reset();
        UiShader.reset();
        Meshes.Clear();
        Textures.Clear();
    }

    // The GL context went first without warning: its objects are gone with it, so only
    // forget the names.
    void Forget() {
        // Mesh shaders are compiled on demand, so some slots may still be empty here.
        for (auto& row : MeshShaders)
            for (auto& shader : row)
                if (shader) shader->Forget();
        for (auto* shader : {ShadowShader.get(), UiShader.get()})
            if (shader) shader->Forget();
        if (Frame) Frame->Forget();
        if (EdgeSmooth) EdgeSmooth->Forget();
        if (Shadow) Shadow->Forget();
        if (ColourPass) ColourPass->Forget();
        if (ShadowPass) ShadowPass->Forget();
        if (Ui) Ui->Forget();
        if (Particles) Particles->Forget();
        Meshes.Forget();
        Textures.Forget();
    }

    // The widgets' library when there is one, so a picture loads once for both.
    PictureLibrary& PicturesOf(const World& world) {
        if (auto* ui = world.FindService<UiService>()) return ui->Pictures();
        return OwnPictures;
    }

    // Returns null when the world has no widget service or its draw list is turned off; Draw then
    // skips both widget passes.
    const UiDrawList* DefaultUiSource(World& world) {
        auto* ui = world.FindService<UiService>();
        if (!ui || !ui->DrawListEnabled()) return nullptr;
        // Added after us, the widget service has not built this frame's list yet.
        if (ui->DrawList().Frame() != world.Time().FrameCount) ui->BuildDrawList(world);
        return &ui->DrawList();
    }

    // Returns null for a missing texture. The warning comes once per name, not per component: if
    // ten renderers name the same missing picture, only the first is logged. The lookup itself is
    // tried again on each call, so a picture that turns up later is used.
    std::shared_ptr<const Picture> LookUpTexture(const std::string& name, const Component& owner) {
        std::string error;
        auto picture = PicturesOf(owner.GetWorld()).TryGet(name, &error);
        if (!picture && ReportedTextures.insert(name).second)
            Log::Warn("MeshRenderer on '" + owner.Owner().Path() + "': texture '" + name + "' not found (" + error +
                      "); drawn without it");
        return picture;
    }

    // The lookup's enum value is the first index, so it must stay within 0 to 2. Both stages get
    // the same defines, which keeps what the vertex stage hands over in step with what the
    // fragment stage expects.
    GlShader& MeshShader(ShadowLookup shadows, bool textured) {
        auto& shader = MeshShaders[static_cast<int>(shadows)][textured ? 1 : 0];
        if (!shader) {
            const std::string defines = ShaderSources::MeshDefines(shadows, textured);
            shader = std::make_unique<GlShader>("mesh",
                                                defines + ShaderSources::InstanceAttributes + ShaderSources::MeshVertex,
                                                defines + ShaderSources::MeshFragment);
        }
        return *shader;
    }
    void SetMeshUniforms(GlShader& shader, const Camera& camera, const Light* light,
                         const glm::mat4& lightViewProjection, bool shadows);

    void Draw(World& world);
    void DrawShadowMap(const Light& light, const Camera& camera, glm::mat4& lightViewProjection);
    void DrawShadowCasters(const std::vector<int>& casters, const Frustum& view, const LevelOfDetail& detail,
                           int& drawn);
    void DrawScene(const Camera& camera, const Light* light, const glm::mat4& lightViewProjection, bool shadows,
                   int heightPixels);
    // World-space widgets go into the scene (depth-tested against it), screen ones over
    // the finished frame.
    bool DrawWorldUi(const UiDrawList& list, const Camera* camera);
    void DrawScreenUi(const UiDrawList& list, glm::ivec2 size);
};

// Draws the listed casters into whichever map was begun last. No per-batch callback is passed,
// since the one shadow shader serves all batches. The count adds up over calls: a caster drawn for
// two redrawn rects counts twice.
void RenderService::Impl::DrawShadowCasters(const std::vector<int>& casters, const Frustum& view,
                                            const LevelOfDetail& detail, int& drawn) {
    MeshBatcher::ForShadow(Items, ShadowInstances, ShadowBatches, &view, &casters,
                           Settings.DetailBySize ? &detail : nullptr);
    drawn += static_cast<int>(ShadowInstances.size());
    ShadowPass->Upload(ShadowInstances);
    Stats.DrawCalls += ShadowPass->Draw(ShadowBatches, Meshes, nullptr, Stats.Vertices);
}

// Updates the shadow map for this frame and returns the light's matrix through the last parameter,
// which the scene shader needs to look up the same texels. Must run after the items are collected
// and the cameras know the viewport size.
void RenderService::Impl::DrawShadowMap(const Light& light, const Camera& camera, glm::mat4& lightViewProjection) {
    const glm::vec3 wanted =
        ShadowFrustum::FocusOf(camera.Owner().Position(), camera.Owner().Forward(), light.ShadowDistance * 1.5f);
    // The first frame passes null, as there is no earlier focus to hold on to. With a
    // ShadowDistance of 40, FocusOf is given 60 and Settle a margin of 10.
    ShadowFocus = ShadowFrustum::Settle(HasShadowFocus ? &ShadowFocus : nullptr, wanted, light.ShadowDistance * 0.25f);
    HasShadowFocus = true;
    const int resolution = Shadow->Resolution();
    lightViewProjection = ShadowFrustum::Compute(light.Direction(), ShadowFocus, light.ShadowDistance, resolution);
    // Without caching, dropping the kept state before planning stops the plan from building on an
    // earlier frame's still map.
    if (!Settings.CacheShadows) ShadowCasting->Invalidate();
    ShadowCasting->Plan(Items, lightViewProjection, Plan);

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Pushes the stored depths away from the light, more on slopes, so that lit surfaces do not
    // shadow themselves. It is turned off again at the end, or the scene's own depths would shift
    // too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    ShadowShader->Use();
    ShadowShader->Set("uLightViewProjection", lightViewProjection);
    int drawn = 0;
    // The soft edge spreads over a texel or two: facets within two texels of the outline
    // do not show. Picked on the whole map, so a caster keeps its mesh from frame to frame.
    const LevelOfDetail detail(lightViewProjection, static_cast<float>(resolution), 2.0f, MeshKey::CoarseDetail);
    // The still casters go into the still map where it changed (everywhere on a full
    // pass), the live map gets the still map back where last frame's movers were, then
    // this frame's movers go over it.
    if (Plan.Full) {
        TexelRect all;
        all.Max = {resolution, resolution};
        Shadow->BeginStill(all);
        DrawShadowCasters(Plan.StillCasters, Frustum(lightViewProjection), detail, drawn);
        Shadow->CopyStillToLive();
        ++Stats.ShadowRedraws;
    } else {
        for (const TexelRect& rect : Plan.StillRedraw) {
            Shadow->BeginStill(rect);
            // Only the culling uses the part projection. The shader keeps the matrix of the whole
            // map, so the redrawn texels line up with their neighbours.
            DrawShadowCasters(Plan.StillCasters,
                              Frustum(ShadowCache::SubProjection(lightViewProjection, rect, resolution)), detail,
                              drawn);
        }
        for (const TexelRect& rect : Plan.Restore) Shadow->CopyStillToLive(rect);
    }
    Shadow->BeginLive();
    // Moving casters only where the camera can see their shadow: the live map is drawn
    // again next frame anyway.
    const Frustum seen(camera.ViewProjection());
    SeenMovers.clear();
    // This tests the reach of the shadow, not the caster: something behind the camera can still
    // throw a shadow into view.
    for (int i : Plan.MovingCasters)
        if (ShadowFrustum::ShadowCanReach(Items[i].Centre, Items[i].Radius, light.Direction(), seen))
            SeenMovers.push_back(i);
    DrawShadowCasters(SeenMovers, Frustum(lightViewProjection), detail, drawn);
    Stats.ShadowCasters = drawn;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// With no light, a fixed slanting direction and grey levels stand in, so the scene is still
// shaded. When shadows is true, light must not be null; Draw sees to that.
void RenderService::Impl::SetMeshUniforms(GlShader& shader, const Camera& camera, const Light* light,
                                          const glm::mat4& lightViewProjection, bool shadows) {
    shader.Set("uViewProjection", camera.ViewProjection());
    const glm::vec3 direction = light ? light->Direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f));
    const glm::vec3 colour = light ? glm::vec3(light->Colour) * light->Intensity : glm::vec3(0.7f);
    const glm::vec3 ambient = light ? glm::vec3(light->AmbientColour) : glm::vec3(0.5f);
    shader.Set("uLightDirection", direction);
    shader.Set("uLightColour", colour);
    shader.Set("uAmbient", ambient);
    // Texture unit 0 holds the picture and unit 1 the shadow map, matching the binds in DrawScene.
    shader.Set("uTexture", 0);
    if (shadows) {
        const float texel = 1.0f / static_cast<float>(Shadow->Resolution());
        shader.Set("uLightViewProjection", lightViewProjection);
        shader.Set("uShadowStrength", glm::clamp(light->ShadowStrength, 0.0f, 1.0f));
        // In map coordinates, where the whole map is 1 wide: softness 2 on a 2048 map gives
        // 2/2048, about 0.001. A negative softness counts as 0.
        shader.Set("uShadowSpread", texel * std::max(light->ShadowSoftness, 0.0f));
        // One and a half texels in world units, the map being twice ShadowDistance wide: for 40
        // and 2048 that is 80/2048 * 1.5, about 0.06.
        shader.Set("uNormalOffset", 2.0f * light->ShadowDistance * texel * 1.5f);
        shader.Set("uShadowMap", 1);
    }
}

// Draws the collected items in colour, culled to the camera's view. The batches' order matters,
// because blending is switched on at the first transparent one and stays on to the end.
void RenderService::Impl::DrawScene(const Camera& camera, const Light* light, const glm::mat4& lightViewProjection,
                                    bool shadows, int heightPixels) {
    const Frustum view(camera.ViewProjection());
    const glm::vec3 eye = camera.Owner().Position();
    const LevelOfDetail detail(camera.ViewProjection(), static_cast<float>(heightPixels));
    MeshBatcher::ForColour(Items, ColourInstances, ColourBatches, &view, &eye,
                           Settings.DetailBySize ? &detail : nullptr);
    Stats.Instances = static_cast<int>(ColourInstances.size());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes turn outward faces clockwise on screen under the left-handed projection.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    if (shadows) Shadow->BindTexture(1);
    // Selected after the shadow map is bound, because the glBindTexture calls below go to
    // whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    // One lookup blends over one shadow texel; where a texel spans more than a few pixels
    // (a large frame) its steps would show, so the wider four-lookup edge is taken there.
    const auto texelPixels = [&] {
        const float texel = 2.0f * light->ShadowDistance / static_cast<float>(Shadow->Resolution());
        const float pixel = 2.0f * glm::distance(eye, ShadowFocus) * std::tan(glm::radians(camera.FieldOfView) * 0.5f) /
                            static_cast<float>(std::max(Frame->Size().y, 1));
        return texel / std::max(pixel, 1e-6f);
    };
    // The test for shadows comes first because the other two read light, which may be null without
    // them.
    const ShadowLookup lookup = !shadows                                               ? ShadowLookup::None
                                : light->ShadowSoftness > 1.0f || texelPixels() > 2.5f ? ShadowLookup::Soft
                                                                                       : ShadowLookup::Hard;

    ColourPass->Upload(ColourInstances);
    bool blending = false;
    GlShader* current = nullptr;
    // Uniforms stay with their shader program, so each variant is filled once per frame even if
    // batches switch back and forth. Two flags are enough, as lookup is fixed for the whole call.
    bool prepared[2] = {false, false};
    GLuint boundTexture = 0;
    Stats.DrawCalls += ColourPass->Draw(
        ColourBatches, Meshes,
        [&](const MeshBatch& batch) {
            // Transparent surfaces are tested against depth but do not write it, so they do not
            // hide one another. An opaque batch after this point would be blended without depth as
            // well, so transparent ones have to come last.
            if (batch.Transparent && !blending) {
                blending = true;
                glEnable(GL_BLEND);
                // Alpha has its own factors so the target stays opaque: 0.5 over 1 gives 0.5 + 1 *
                // 0.5 = 1, where the colour factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            const bool textured = batch.Texture != nullptr;
            GlShader& shader = MeshShader(lookup, textured);
            if (&shader != current) {
                shader.Use();
                current = &shader;
                ++Stats.StateChanges;
                if (!prepared[textured ? 1 : 0]) {
                    SetMeshUniforms(shader, camera, light, lightViewProjection, shadows);
                    prepared[textured ? 1 : 0] = true;
                }
            }
            if (textured) {
                const GLuint texture = Textures.Get(*batch.Texture);
                if (texture != boundTexture) {
                    glBindTexture(GL_TEXTURE_2D, texture);
                    boundTexture = texture;
                    ++Stats.StateChanges;
                }
            }
        },
        Stats.Vertices);
    // Depth writes go back on even if nothing was transparent, as later passes count on it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Returns whether world widgets were drawn, which tells Draw that there are edges to smooth.
bool RenderService::Impl::DrawWorldUi(const UiDrawList& list, const Camera* camera) {
    // Both lists are noted before the early return, so pictures on screen widgets are kept even in
    // a world with no camera.
    for (const auto* commands : {&list.WorldCommands(), &list.ScreenCommands()})
        for (const UiDrawCommand& c : *commands)
            if (c.Texture) UiPicturesDrawn.insert(c.Texture->Key());
    Stats.UiQuads = static_cast<int>(list.Size());
    if (!camera || list.WorldCommands().empty()) return false;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    Stats.DrawCalls += Ui->Draw(list.WorldCommands(), camera->ViewProjection(), *UiShader, Textures);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return true;
}

void RenderService::Impl::DrawScreenUi(const UiDrawList& list, glm::ivec2 size) {
    if (list.ScreenCommands().empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // The whole layout is stretched over the frame: in a list laid out for 1920 by 1080, x = 960
    // is the middle at any frame size. A list without a size uses the frame's own pixels.
    const glm::vec2 layout =
        list.ScreenSize().x > 0 && list.ScreenSize().y > 0 ? glm::vec2(list.ScreenSize()) : glm::vec2(size);
    // Window pixels, y down from the top-left corner.
    const glm::mat4 ortho = glm::ortho(0.0f, layout.x, layout.y, 0.0f, -1.0f, 1.0f);
    Stats.DrawCalls += Ui->Draw(list.ScreenCommands(), ortho, *UiShader, Textures);
    glDisable(GL_BLEND);
}

void RenderService::Impl::Draw(World& world) {
    LastWorld = &world;
    Stats = {};
    UiPicturesDrawn.clear();
    // A minimised window can report 0 by 0. At least one pixel each way keeps the aspect ratio and
    // the ortho matrix from dividing by zero.
    const glm::ivec2 size = glm::max(Target.DrawableSize(), glm::ivec2(1));

    SceneCollector collector(
        [this](const std::string& name, const Component& owner) { return LookUpTexture(name, owner); });
    collector.Collect(world, Items);

    Camera* camera = Camera::FindMain(world);
    // Has to come before the shadow and scene passes, which both read ViewProjection.
    for (Camera* c : world.Components<Camera>()) c->SetViewportSize(size);
    const Light* light = Light::FindMain(world);
    // A strength of zero or less would darken nothing, so the whole shadow pass is skipped.
    const bool shadows = Settings.Shadows && camera && light && light->Shadows && light->ShadowStrength > 0.0f;

    glm::mat4 lightViewProjection(1.0f);
    if (shadows)
        DrawShadowMap(*light, *camera, lightViewProjection);
    else
        ShadowCasting->Invalidate();

    Frame->Begin(size);
    const glm::vec4 clear = camera ? camera->ClearColour : glm::vec4(0.80f, 0.88f, 0.93f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the write masks, so depth and stencil writes must be on for those buffers to
    // be cleared.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera) {
        DrawScene(*camera, light, lightViewProjection, shadows, size.y);
        Stats.Particles = Particles->Draw(world, camera->ViewProjection(), camera->Owner().LocalToWorldMatrix());
        if (Stats.Particles > 0) ++Stats.DrawCalls;
    }

    const UiDrawList* ui = UiSource ? UiSource(world) : DefaultUiSource(world);
    // Price labels and rings on the floor belong to the scene: smoothed with it.
    const bool worldUi = ui && DrawWorldUi(*ui, camera);
    if (EdgeSmooth) {
        // The screen widgets come after the smoothing: text stays crisp. A frame with
        // nothing in it but the clear colour (a loading screen) has no edges to smooth.
        Frame->BeginOverlay(Target.DrawableSize());
        Stats.InWindow = Frame->InWindow();
        if (Stats.Instances > 0 || Stats.Particles > 0 || worldUi) {
            EdgeSmooth->Draw(Frame->SceneTexture(), Frame->Size());
            ++Stats.DrawCalls;
        } else {
            // The smoothing pass would have filled the whole frame; without it the overlay needs
            // the clear colour set above.
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    if (ui) DrawScreenUi(*ui, size);

    Frame->Resolve();
    Frame->BlitToWindow(Target.DrawableSize());
    Target.Present();
}

// Without a window nothing is created and Frame stays null, which makes the service idle. The hook
// holds Impl weakly, so a service destroyed before the platform is not kept alive by it.
RenderService::RenderService(Platform& platform, RenderSettings settings)
    : _impl(std::make_shared<Impl>(platform, settings)) {
    if (!platform.HasWindow()) return;
    _impl->Create();
    std::weak_ptr<Impl> impl = _impl;
    platform.AddGraphicsShutdownHook([impl] {
        if (auto alive = impl.lock()) alive->ReleaseGpu();
    });
}

RenderService::~RenderService() {
    // The platform (and its context) may already be gone; never touch it here.
    if (_impl->Frame && !_impl->ContextAlive()) _impl->Forget();
}

void RenderService::OnDraw(World& world) {
    if (!_impl->Frame) return;
    if (!_impl->ContextAlive()) return;
    _impl->Draw(world);
}

// Lets ReleaseUnused judge by the new world before its first frame is drawn.
void RenderService::OnSceneLoaded(World& world) { _impl->LastWorld = &world; }

Picture RenderService::ReadPixels() const {
    if (!_impl->Frame || !_impl->Frame->HasFrame()) throw std::runtime_error("no frame has been drawn yet");
    return _impl->Frame->Read();
}

void RenderService::SaveScreenshot(const std::string& path) const {
    // ReadPixels checks this as well, but its message could not name the file.
    if (!_impl->Frame || !_impl->Frame->HasFrame())
        throw std::runtime_error("cannot write screenshot '" + path + "': no frame has been drawn (no window?)");
    ScreenshotWriter::WritePng(ReadPixels(), path);
}

// Ignores its argument and goes by the world last loaded or drawn. Returns a count of objects, not
// bytes: 3 meshes and 2 textures give 5.
std::size_t RenderService::OnReleaseUnusedAssets(World&) {
    const ReleaseStats freed = ReleaseUnused();
    return freed.Meshes + freed.Textures;
}

// Collects the keys still in use, then drops the rest from both caches. Without a window or a live
// context it frees nothing and returns a fresh ReleaseStats.
ReleaseStats RenderService::ReleaseUnused() {
    ReleaseStats freed;
    if (!_impl->Frame || !_impl->ContextAlive()) return freed;
    std::unordered_set<MeshKey, MeshKeyHash> meshes;
    std::unordered_set<std::string> textures = _impl->UiPicturesDrawn;
    if (World* world = _impl->LastWorld) {
        for (MeshRenderer* r : world->FindComponents<MeshRenderer>(true)) {
            // Keeps each level of detail, not just the one on show, so a change of distance does
            // not have to build a mesh again.
            for (int d = 0; d < MeshKey::Details; ++d) meshes.insert(r->Mesh().WithDetail(d));
            PictureLibrary& pictures = _impl->PicturesOf(*world);
            // Textures are kept under the picture's key, which need not equal the name in the
            // component.
            if (!r->Texture.empty() && pictures.Contains(r->Texture))
                if (auto picture = pictures.TryGet(r->Texture)) textures.insert(picture->Key());
        }
        for (CharacterModel* c : world->FindComponents<CharacterModel>(true))
            for (const CharacterPart& part : c->Parts()) {
                for (int d = 0; d < MeshKey::Details; ++d) meshes.insert(part.Mesh().WithDetail(d));
            }
    }
    freed.Meshes = _impl->Meshes.ReleaseExcept(meshes);
    freed.Textures = _impl->Textures.ReleaseExcept(textures);
    return freed;
}

std::size_t RenderService::CachedMeshes() const { return _impl->Meshes.Count(); }
std::size_t RenderService::CachedTextures() const { return _impl->Textures.Count(); }

// Textures put in here are not found by a world that has a widget service, as PicturesOf then
// picks that service's library.
PictureLibrary& RenderService::Pictures() const { return _impl->OwnPictures; }

// An empty function brings back the default source, because Draw tests for one on each frame.
void RenderService::SetUiSource(std::function<const UiDrawList*(const World&)> source) {
    _impl->UiSource = std::move(source);
}

// Refers to the live counters, which the next Draw resets; copy them to compare frames.
const RenderStats& RenderService::Stats() const { return _impl->Stats; }
const RenderSettings& RenderService::Settings() const { return _impl->Settings; }

}  // namespace engine
