/*
 * Turns an image's settings into triangles that carry screen positions and matching texture
 * coordinates. BuildImageMesh finds the texture region, then picks by image type a single quad, a
 * grid of up to nine quads, or a linear or radial fill. Quads go through UiMesh::AddQuad, while
 * the radial fill appends its own triangle fan. Both fills work in a unit square with y up, and
 * Map flips that onto the y-down screen and texture.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// The sprite's region in normalised texture coordinates.
Rect UvRect(const Image& image, Vec2 tex, bool whole) {
    // Without a usable region or texture size the whole texture is taken, which also keeps the
    // divisions below away from zero.
    if (whole || image.sprite.empty() || image.spriteRect.w <= 0.f || image.spriteRect.h <= 0.f ||
        tex.x <= 0.f || tex.y <= 0.f)
        return {0.f, 0.f, 1.f, 1.f};
    return {image.spriteRect.x / tex.x, image.spriteRect.y / tex.y, image.spriteRect.w / tex.x,
            image.spriteRect.h / tex.y};
}

// Maps a point of the unit square (y up) onto the screen rectangle and its texture region.
UiVertex Map(Vec2 n, Rect screen, Rect uv) {
    return {{screen.x + n.x * screen.w, screen.y + (1.f - n.y) * screen.h},
            {uv.x + n.x * uv.w, uv.y + (1.f - n.y) * uv.h}};
}

// Cuts the rectangle into a 3×3 grid: corners keep the scaled border size, edges stretch along one
// axis and the middle along both.
void AddSliced(UiMesh& m, const Image& image, Rect s, Rect uv, Vec2 tex, float borderScale) {
    SliceBorder b = image.border;
    Vec2 region = image.spriteRect.w > 0.f ? Vec2{image.spriteRect.w, image.spriteRect.h} : tex;
    float l = b.left * borderScale, r = b.right * borderScale, t = b.top * borderScale,
          bo = b.bottom * borderScale;
    // A rectangle smaller than its borders shrinks them evenly.
    float fx = (l + r) > s.w && l + r > 0.f ? s.w / (l + r) : 1.f;
    float fy = (t + bo) > s.h && t + bo > 0.f ? s.h / (t + bo) : 1.f;
    // Borders of 30 + 30 on a width of 40 give fx = 2/3, so each becomes 20 and the middle column
    // vanishes.
    l *= fx, r *= fx, t *= fy, bo *= fy;
    // Inner edges on whole pixels: the rasteriser leaves a seam between cells that meet mid-pixel.
    std::array<float, 4> xs{std::round(s.x), std::round(s.x + l), std::round(s.x + s.w - r),
                            std::round(s.x + s.w)};
    std::array<float, 4> ys{std::round(s.y), std::round(s.y + t), std::round(s.y + s.h - bo),
                            std::round(s.y + s.h)};
    auto frac = [](float v, float total) { return total > 0.f ? v / total : 0.f; };
    // Texture cuts use the unscaled borders, so a shrunken border still shows all of its art. A
    // left border of 10 in a region 100 wide cuts at 0.1 of uv.w.
    std::array<float, 4> us{uv.x, uv.x + uv.w * frac(b.left, region.x),
                            uv.x + uv.w * (1.f - frac(b.right, region.x)), uv.x + uv.w};
    std::array<float, 4> vs{uv.y, uv.y + uv.h * frac(b.top, region.y),
                            uv.y + uv.h * (1.f - frac(b.bottom, region.y)), uv.y + uv.h};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Zero borders, or edges that round to the same pixel, leave empty cells.
            if (cell.w <= 0.f || cell.h <= 0.f)
                continue;
            m.AddQuad(cell, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
}

void AddLinearFill(UiMesh& m, const Image& image, float amount, Rect s, Rect uv) {
    Vec2 lo{0.f, 0.f};
    Vec2 hi{1.f, 1.f};
    if (image.fillMethod == FillMethod::Horizontal) {
        if (image.fillOrigin == 1)
            lo.x = 1.f - amount;
        else
            hi.x = amount;
    } else {
        if (image.fillOrigin == 1)
            lo.y = 1.f - amount;
        else
            hi.y = amount;
    }
    UiVertex a = Map({lo.x, hi.y}, s, uv);  // top-left
    UiVertex b = Map({hi.x, lo.y}, s, uv);  // bottom-right
    m.AddQuad({a.pos.x, a.pos.y, b.pos.x - a.pos.x, b.pos.y - a.pos.y},
              {a.uv.x, a.uv.y, b.uv.x - a.uv.x, b.uv.y - a.uv.y});
}

// Where the ray from the square's centre at `angle` leaves the unit square.
Vec2 Edge(float angle) {
    // Scales the direction until its larger component reaches 0.5. At 45° both do, giving the
    // corner (1, 1). That component is at least about 0.7, so the division cannot hit zero.
    Vec2 d{std::cos(angle), std::sin(angle)};
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return {0.5f + d.x * t, 0.5f + d.y * t};
}

// Builds a fan around the centre. The rim needs each square corner the sweep passes, or the
// outline would cut straight across it.
void AddRadialFill(UiMesh& m, const Image& image, float amount, Rect s, Rect uv) {
    static constexpr float kStart[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi};
    float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    float dir = image.fillClockwise ? -1.f : 1.f;
    float sweep = amount * 2.f * kPi;
    std::vector<Vec2> rim{Edge(start)};
    // Corners sit at 45° + k·90°; add those the sweep passes.
    for (int k = 0; k < 4; ++k) {
        float corner = kPi / 4.f + k * kPi / 2.f;
        // Adding two full turns keeps fmod's input positive, since it would otherwise return a
        // negative remainder. Starting at the bottom (-90°) and going clockwise, the corner at
        // 225° gives -315° + 720° = 405°, so it lies 45° along the sweep.
        float rel = std::fmod((corner - start) * dir + 4.f * kPi, 2.f * kPi);
        if (rel > 1e-5f && rel < sweep - 1e-5f)
            rim.push_back({rel, 0.f});
    }
    // Sort the passed corners by how far along the sweep they are, then turn them into points.
    std::sort(rim.begin() + 1, rim.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    // Until here x held an angle along the sweep, not a coordinate. Entry 0 is already a point, so
    // both the sort and this loop leave it out.
    for (size_t i = 1; i < rim.size(); ++i)
        rim[i] = Edge(start + dir * rim[i].x);
    // At a full sweep this lands back on the start and closes the shape with five triangles.
    rim.push_back(Edge(start + dir * sweep));
    // Taken before anything is appended, so the indices stay right in a mesh that already has
    // vertices.
    int base = static_cast<int>(m.vertices.size());
    m.vertices.push_back(Map({0.5f, 0.5f}, s, uv));
    for (Vec2 p : rim)
        m.vertices.push_back(Map(p, s, uv));
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        m.indices.push_back(base);
        m.indices.push_back(base + 1 + static_cast<int>(i));
        m.indices.push_back(base + 2 + static_cast<int>(i));
    }
}

}  // namespace

// Corners run from the top-left via the top-right, and both triangles share the diagonal from
// corner 0 to corner 2.
void UiMesh::AddQuad(Rect s, Rect uv) {
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{s.x, s.y}, {uv.x, uv.y}});
    vertices.push_back({{s.x + s.w, s.y}, {uv.x + uv.w, uv.y}});
    vertices.push_back({{s.x + s.w, s.y + s.h}, {uv.x + uv.w, uv.y + uv.h}});
    vertices.push_back({{s.x, s.y + s.h}, {uv.x, uv.y + uv.h}});
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

// Sums half the absolute cross product of each triangle, so winding does not matter but overlaps
// count twice. A 10×4 quad gives 20 + 20 = 40.
float UiMesh::Area() const {
    float area = 0.f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = vertices[indices[i]].pos, b = vertices[indices[i + 1]].pos, c = vertices[indices[i + 2]].pos;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

UiMesh BuildImageMesh(const Image& image, Rect s, Vec2 tex, float borderScale, bool wholeTexture) {
    UiMesh m;
    if (s.w <= 0.f || s.h <= 0.f)
        return m;
    Rect uv = UvRect(image, tex, wholeTexture);
    switch (image.type) {
        case ImageType::Simple:
            m.AddQuad(s, uv);
            break;
        case ImageType::Sliced:
            AddSliced(m, image, s, uv, tex, borderScale);
            break;
        case ImageType::Filled: {
            float amount = std::clamp(image.fillAmount, 0.f, 1.f);
            // The negated test also stops a NaN, which fails every comparison.
            if (!(amount > 0.f))
                break;
            if (image.fillMethod == FillMethod::Radial360)
                AddRadialFill(m, image, amount, s, uv);
            else
                AddLinearFill(m, image, amount, s, uv);
            break;
        }
    }
    return m;
}

}  // namespace engine
