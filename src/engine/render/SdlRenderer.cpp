/*
 * Draws a frame through SDL, either into a window or into an owned surface when target_ is set.
 * Render sizes the target, readies the caches, draws each camera's sprites and meshes, then lays
 * the UI over them. All geometry passes through one batch, which has to be flushed before a clip
 * change and at the end of the frame. The texture and text caches belong to the current SDL
 * renderer and are dropped whenever it is replaced.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr int64_t kTextMaxAge = 120;  // frames an unused text texture is kept

// Rounds to nearest and clamps, so values outside 0..1 saturate instead of wrapping.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v * 255.f), 0L, 255L));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void SetDrawColor(SDL_Renderer* r, Color c) {
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(r, s.r, s.g, s.b, s.a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SurfacePtr target)
    : renderer_(renderer), target_(std::move(target)) {
    // The blend mode is state of the SDL renderer, so EnsureOffscreenSize sets it again on a
    // replacement.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer: drop them first.
    texts_.reset();
    textures_.reset();
    // The target surface is a member and is freed only after this body, so a software renderer
    // never outlives the pixels it draws into.
    SDL_DestroyRenderer(renderer_);
}

// Tries an accelerated renderer, then a software one, and returns null if both fail. The fallback
// is created without the vsync flag.
std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) {
        Log::Warning(std::string("accelerated renderer unavailable (") + SDL_GetError() +
                     "), using software");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0)
        Log::Info(std::string("renderer: ") + (info.name ? info.name : "?"));
    // The null target marks window mode: EnsureOffscreenSize then does nothing and Present shows
    // the frame.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

// Sizes below 1 are raised to 1. The surface moves into the result, which keeps it alive as long
// as the renderer drawing into it.
std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        Log::Error(std::string("offscreen surface failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface.get());
    if (!r) {
        Log::Error(std::string("software renderer failed: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, std::move(surface)));
}

int SdlRenderer::OutputWidth() const {
    // Starting from zero makes a failed query report a size of 0.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Acts only offscreen and only on a size change. The new surface and renderer are made first, so a
// failure leaves the old pair in use.
void SdlRenderer::EnsureOffscreenSize(int width, int height) {
    if (!target_ || (target_->w == width && target_->h == height))
        return;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
    if (!r) {
        Log::Error(std::string("offscreen resize failed: ") + SDL_GetError());
        return;
    }
    // The order matters: cached textures go before the renderer that made them, and the old
    // renderer goes before its surface is replaced. EnsureCaches builds new caches afterwards.
    texts_.reset();
    textures_.reset();
    SDL_DestroyRenderer(renderer_);
    renderer_ = r;
    target_ = std::move(surface);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A new content directory replaces only the texture cache; rendered text does not depend on it and
// stays.
void SdlRenderer::EnsureCaches(const std::filesystem::path& contentDir) {
    if (!textures_ || contentDir != contentDir_) {
        contentDir_ = contentDir;
        textures_ = std::make_unique<TextureCache>(renderer_, contentDir);
    }
    if (!texts_)
        texts_ = std::make_unique<TextCache>(renderer_);
}

void SdlRenderer::Render(Engine& engine) {
    // Must come before EnsureCaches, since a resize drops both caches and the drawing below
    // dereferences them.
    EnsureOffscreenSize(engine.ScreenWidth(), engine.ScreenHeight());
    EnsureCaches(engine.Config().contentDir);
    ++frame_;
    batch_.ResetStats();

    auto cameras = Camera::Drawing();
    // The frame starts black even when no camera clears it, so nothing of the previous frame shows
    // through.
    SetDrawColor(renderer_, Color::Black());
    SDL_RenderClear(renderer_);
    for (Camera* cam : cameras) {
        if (cam->clear == CameraClear::SolidColor) {
            Color bg = cam->background;
            // A see-through background colour would otherwise write its alpha into the frame.
            bg.a = 1.f;
            SetDrawColor(renderer_, bg);
            SDL_RenderClear(renderer_);
        }
        DrawSprites(*cam);
    }
    // The UI is drawn once, after every camera, and so covers all of them.
    DrawUi(UiSystem::CollectDrawList());
    // Submits what is still pending before the draw calls are read and old text entries are
    // evicted.
    batch_.Flush(renderer_);
    lastDrawCalls_ = batch_.DrawCalls();
    texts_->Evict(frame_, kTextMaxAge);
}

// Merges two sorted lists, sprites and meshes, for one camera. Each sprite becomes a quad in world
// space, is culled by its bounding box, then projected and batched.
void SdlRenderer::DrawSprites(const Camera& camera) {
    Rect view = camera.VisibleWorldRect();
    // Skeletons, particles, lines and trails sort in among the sprites (after them on a tie).
    auto meshes = WorldMesh::Drawing();
    MeshDrawer meshDrawer(renderer_, batch_, *textures_, camera);
    size_t nextMesh = 0;
    for (SpriteRenderer* s : SpriteRenderer::Drawing()) {
        // nextMesh carries on from sprite to sprite, so no mesh is drawn twice. This relies on the
        // sprites coming in ascending layer and order.
        nextMesh = meshDrawer.DrawBefore(meshes, nextMesh, s->sortingLayer, s->sortingOrder);
        if (!camera.Draws(s->GetObject().layer))
            continue;
        // A sprite without an image name becomes a plain quad of its own size with a null texture.
        const TextureInfo* tex = s->sprite.empty() ? nullptr : &textures_->Get(s->sprite);
        Vec2 size =
            tex ? s->DrawSize(static_cast<float>(tex->width), static_cast<float>(tex->height)) : s->size;
        if (tex && tex->placeholder && s->drawMode == SpriteDrawMode::Simple && s->spriteRect.w <= 0.f)
            size = s->size;  // the real size is unknown
        const Transform& t = s->GetTransform();
        // o, ex and ey are the world images of the local origin and unit axes. Three transforms
        // thus serve all four corners, with rotation and scale included.
        Vec3 o = t.TransformPoint({0.f, 0.f, 0.f});
        Vec3 ex = t.TransformPoint({1.f, 0.f, 0.f}) - o;
        Vec3 ey = t.TransformPoint({0.f, 1.f, 0.f}) - o;
        // The pivot is a fraction of the size: pivot 0.25 on a width of 4 gives x from -1 to 3.
        float x0 = -s->pivot.x * size.x, x1 = x0 + size.x;
        float y0 = -s->pivot.y * size.y, y1 = y0 + size.y;
        // Top-left, top-right, bottom-right, bottom-left; us, vs and kIdx below rely on this
        // order.
        Vec3 corners[4] = {o + ex * x0 + ey * y1, o + ex * x1 + ey * y1, o + ex * x1 + ey * y0,
                           o + ex * x0 + ey * y0};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (auto& c : corners) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        // Tests the box around the corners, so a rotated sprite may pass though none of it is in
        // view.
        if (maxX < view.x || minX > view.x + view.w || maxY < view.y || minY > view.y + view.h)
            continue;
        float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
        // spriteRect is in texture pixels with y from the top: x 64 and w 32 in a 256 pixel wide
        // texture give u from 0.25 to 0.375. A placeholder has no real size to divide by and keeps
        // the full range.
        if (tex && !tex->placeholder && s->spriteRect.w > 0.f && s->spriteRect.h > 0.f) {
            u0 = s->spriteRect.x / tex->width;
            v0 = s->spriteRect.y / tex->height;
            u1 = (s->spriteRect.x + s->spriteRect.w) / tex->width;
            v1 = (s->spriteRect.y + s->spriteRect.h) / tex->height;
        }
        // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its
        // place around the pivot.
        if (s->flipX)
            std::swap(u0, u1);
        if (s->flipY)
            std::swap(v0, v1);
        SDL_Color col = ToSdl(s->color);
        float us[4] = {u0, u1, u1, u0};
        float vs[4] = {v0, v0, v1, v1};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 p = camera.WorldToScreenPoint(corners[i]);
            v[i] = {{p.x, p.y}, col, {us[i], vs[i]}};
        }
        static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
        batch_.Add(renderer_, tex ? tex->texture : nullptr, v, 4, kIdx, 6);
    }
    // Draws the meshes that tie with the last sprite or sort after it, or all of them when there
    // are no sprites.
    meshDrawer.DrawRest(meshes, nextMesh);
}

// Draws the items in list order, already in screen pixels. The clip rectangle is tracked here so
// that neighbours sharing one also share a batch.
void SdlRenderer::DrawUi(const std::vector<UiDrawItem>& items) {
    std::vector<SDL_Vertex> verts;
    MeshDrawer skeletons(renderer_, batch_, *textures_);
    bool clipping = false;
    SDL_Rect clipRect{};
    for (const UiDrawItem& item : items) {
        Color c = item.graphic->DrawColor();
        // Invisible items leave before the clip handling, so they cause no flush.
        if (c.a <= 0.f)
            continue;
        if (item.clipped) {
            SDL_Rect r{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
                       static_cast<int>(std::ceil(item.clip.w)), static_cast<int>(std::ceil(item.clip.h))};
            if (r.w <= 0 || r.h <= 0)
                continue;
            // SDL applies the clip when geometry is submitted, so pending items must be flushed
            // under the old rectangle before the new one is set.
            if (!clipping || r.x != clipRect.x || r.y != clipRect.y || r.w != clipRect.w ||
                r.h != clipRect.h) {
                batch_.Flush(renderer_);
                SDL_RenderSetClipRect(renderer_, &r);
                clipping = true;
                clipRect = r;
            }
        } else if (clipping) {
            // The same order when clipping ends: the clipped items go out first, then the limit is
            // lifted.
            batch_.Flush(renderer_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        if (auto* img = dynamic_cast<Image*>(item.graphic)) {
            const TextureInfo* tex = img->sprite.empty() ? nullptr : &textures_->Get(img->sprite);
            // Without an image the mesh is built for a nominal 1 by 1 texture.
            Vec2 texSize =
                tex ? Vec2{static_cast<float>(tex->width), static_cast<float>(tex->height)} : Vec2{1.f, 1.f};
            bool whole = !tex || tex->placeholder;
            UiMesh mesh = BuildImageMesh(*img, item.screenRect, texSize, item.layout.canvasScale, whole);
            SDL_Color col = ToSdl(c);
            verts.clear();
            for (const UiVertex& u : mesh.vertices)
                verts.push_back({{u.pos.x, u.pos.y}, col, {u.uv.x, u.uv.y}});
            batch_.Add(renderer_, tex ? tex->texture : nullptr, verts.data(), static_cast<int>(verts.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
        } else if (auto* skel = dynamic_cast<SkeletonGraphic*>(item.graphic)) {
            skel->BuildUiMesh(item.layout, c, skeletons);
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            const UiLayout& l = item.layout;
            // Keeps the division below finite for a node scaled to zero, and treats a mirrored
            // node by its size.
            float sx = std::max(std::fabs(l.scale.x), 1e-6f);
            // Drawn at the canvas scale and scaled with the node, so a pop animation does not re-render it.
            TextRenderStyle style = text->StyleFor(l.canvasScale, item.screenRect.w / sx);
            Color face = text->FaceTint();
            // The style's colour stays opaque and the opacity goes to the vertices, so a fade
            // leaves the text style unchanged.
            style.color = {c.r * face.r, c.g * face.g, c.b * face.b, 1.f};
            c.a *= face.a;
            const TextCache::Entry* e = texts_->Get(text->text, style, frame_);
            if (!e)
                continue;
            // The block in the node's local space, placed by the alignment.
            float w = e->width / l.canvasScale, h = e->height / l.canvasScale;
            // A drop shadow widens the block; it must not move the text itself off its alignment.
            float dx = style.shadow ? style.shadowX / l.canvasScale : 0.f;
            float dy = style.shadow ? style.shadowY / l.canvasScale : 0.f;
            // The block without its shadow is what gets aligned: width 104 with a shadow offset of
            // 4 aligns as 100.
            float cw = w - std::fabs(dx), ch = h - std::fabs(dy);
            int ha = HorizontalOf(text->alignment), va = VerticalOf(text->alignment);
            // ha * 0.5 is the share of free space put on the left: with ha = 1, a 100 wide text in
            // a 200 wide box starts 50 in. A shadow to the left (dx = -4) widens the block on that
            // side, so the block starts 4 earlier and the letters stay put.
            float lx = l.rectMin.x + (l.size.x - cw) * (ha * 0.5f) - std::max(0.f, -dx);
            // Local y grows upward, so the free space above is subtracted from the box's top edge.
            // A negative dy raises the block by that amount for the same reason.
            float top = l.rectMin.y + l.size.y - (l.size.y - ch) * (va * 0.5f) + std::max(0.f, -dy);
            // Each corner is mapped by itself, so the quad follows the node's whole transform.
            Vec2 p0 = l.LocalToScreen({lx, top});
            Vec2 p1 = l.LocalToScreen({lx + w, top});
            Vec2 p2 = l.LocalToScreen({lx + w, top - h});
            Vec2 p3 = l.LocalToScreen({lx, top - h});
            // White leaves the texture's own colour unchanged, since the tint went into the style;
            // only the opacity acts here.
            SDL_Color col{255, 255, 255, Byte(c.a)};
            SDL_Vertex v[4] = {{{p0.x, p0.y}, col, {0.f, 0.f}},
                               {{p1.x, p1.y}, col, {1.f, 0.f}},
                               {{p2.x, p2.y}, col, {1.f, 1.f}},
                               {{p3.x, p3.y}, col, {0.f, 1.f}}};
            static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
            batch_.Add(renderer_, e->texture.get(), v, 4, kIdx, 6);
        }
    }
    // The clip is state of the SDL renderer and would otherwise carry over into the next frame.
    if (clipping) {
        batch_.Flush(renderer_);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

// Offscreen there is no window to show; the pixels already sit in the surface.
void SdlRenderer::Present() {
    if (!target_)
        SDL_RenderPresent(renderer_);
}

// Copies the current target into a new surface, or returns null after logging. In a window SDL
// does not keep the back buffer's contents after a present, so the read belongs before it.
SurfacePtr SdlRenderer::ReadPixels() {
    int w = OutputWidth(), h = OutputHeight();
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("reading the frame's pixels failed: ") + SDL_GetError());
        return nullptr;
    }
    return s;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path) {
    SurfacePtr s = ReadPixels();
    if (!s)
        return false;
    // An error creating the folder is not reported here; the PNG write that follows then fails and
    // logs it.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (IMG_SavePNG(s.get(), path.string().c_str()) != 0) {
        Log::Error("screenshot " + path.string() + " not written: " + IMG_GetError());
        return false;
    }
    Log::Info("screenshot written to " + path.string());
    return true;
}

}  // namespace engine
