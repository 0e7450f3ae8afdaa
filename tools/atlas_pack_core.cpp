/*
 * Turns a set of RGBA images into one page plus a JSON index of where each sprite lies. Pack needs
 * the folder settings and the loaded images; it finds a page size, copies the pixels and fills a
 * Packed, which WriteAtlas stores as PNG and JSON. Failures come back as false and, except from
 * LoadPng, with a text in err. The bodies of the stb libraries are compiled here, so no other
 * source linked with this one may define their implementation macros.
 */
#include "atlas_pack_core.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace fs = std::filesystem;

namespace atlaspack {

namespace {

constexpr int kExtrude = 1;

// False has two meanings: with err untouched the file could not be opened, with err set it holds
// something other than an object. Callers tell them apart by err.empty(), so err must be empty on
// entry.
bool ReadJson(const fs::path& file, nlohmann::json& out, std::string& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // With exceptions switched off, a syntax error gives a discarded value instead of a throw.
    out = nlohmann::json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        err = file.string() + " is not a JSON object";
        return false;
    }
    return true;
}

// Tries a single page size and succeeds only if every rectangle found a place. The rectangles are
// rebuilt from the images on each try, because packing writes its results into them.
bool TryPack(const std::vector<Image>& images, int pad, int w, int h, std::vector<stbrp_rect>& rects) {
    // With one node per pixel of page width, stb_rect_pack does not have to round widths to save
    // nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    rects.assign(images.size(), {});
    for (size_t i = 0; i < images.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // Border and padding lie on both sides: with padding 2, a sprite 10 wide takes 10 + 2 * (1
        // + 2) = 16.
        rects[i].w = images[i].w + 2 * (kExtrude + pad);
        rects[i].h = images[i].h + 2 * (kExtrude + pad);
    }
    return stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

// Settings are stored as they are read, so after a false return out may already hold some of them.
bool ReadSettings(const fs::path& folder, FolderSettings& out, std::string& err) {
    nlohmann::json j;
    if (ReadJson(folder / "raster.json", j, err)) {
        auto valid = [](const nlohmann::json& z) { return z.is_number() && z > 0.0 && z <= 8.0; };
        // Taken as JSON and not as a double, so a zoom of the wrong type reaches valid and is
        // reported instead of throwing.
        nlohmann::json zoom = j.value("zoom", nlohmann::json(1.0));
        if (!valid(zoom)) {
            err = (folder / "raster.json").string() + ": zoom must be a number in (0, 8]";
            return false;
        }
        out.zoom = zoom.get<double>();
        // Kept in a named object because items() only refers to it; a temporary would be gone
        // while the loop runs.
        const nlohmann::json sprites = j.value("sprites", nlohmann::json::object());
        for (auto& [name, z] : sprites.items()) {
            if (!valid(z)) {
                err = (folder / "raster.json").string() + ": zoom of " + name + " must be a number in (0, 8]";
                return false;
            }
            out.spriteZoom[name] = z.get<double>();
        }
    } else if (!err.empty()) {
        return false;
    }
    if (ReadJson(folder / "pivots.json", j, err)) {
        for (auto& [name, v] : j.items()) {
            // A missing key becomes null, which is no number, so one test catches both missing and
            // mistyped values. is_object has to come first, since value() throws on other types.
            if (!v.is_object() || !v.value("pivotX", nlohmann::json()).is_number() ||
                !v.value("pivotY", nlohmann::json()).is_number()) {
                err = (folder / "pivots.json").string() + ": " + name + " needs numbers pivotX and pivotY";
                return false;
            }
            out.pivots[name] = {v["pivotX"].get<float>(), v["pivotY"].get<float>()};
        }
    } else if (!err.empty()) {
        return false;
    }
    return true;
}

bool LoadPng(const fs::path& file, Image& out) {
    int n = 0;
    // The final 4 makes stb deliver RGBA whatever channels the file has, which the size below
    // relies on.
    unsigned char* data = stbi_load(file.string().c_str(), &out.w, &out.h, &n, 4);
    if (!data)
        return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.w) * out.h * 4);
    stbi_image_free(data);
    return out.w > 0 && out.h > 0;
}

bool Pack(const std::vector<Image>& images, const FolderSettings& settings, Packed& out, std::string& err) {
    const int pad = settings.padding;
    std::vector<stbrp_rect> rects;
    int w = 64, h = 64;
    // The page grows one side at a time, width first: 64x64, 128x64, 128x128, 256x128. It is thus
    // square or twice as wide as high.
    while (!TryPack(images, pad, w, h, rects)) {
        if (w > h)
            h *= 2;
        else
            w *= 2;
        // Tested before the next try: with a limit of 4096, a failure at 4096x4096 makes the width
        // 8192 and ends the search.
        if (w > settings.maxSize || h > settings.maxSize) {
            err = "sprites do not fit in " + std::to_string(settings.maxSize) + "x" +
                  std::to_string(settings.maxSize);
            return false;
        }
    }
    out.width = w;
    out.height = h;
    out.pixelsPerUnit = static_cast<float>(100.0 * settings.zoom);
    out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    out.sprites.clear();
    for (const stbrp_rect& r : rects) {
        const Image& img = images[static_cast<size_t>(r.id)];
        // The packed rectangle includes padding and border, so the image starts further in: r.x =
        // 0 with padding 2 gives ox = 3.
        const int ox = r.x + pad + kExtrude, oy = r.y + pad + kExtrude;
        // Copy with the edge pixels repeated outward, so filtering at the border never bleeds in
        // transparent or neighbouring texels.
        for (int y = -kExtrude; y < img.h + kExtrude; ++y)
            for (int x = -kExtrude; x < img.w + kExtrude; ++x) {
                // Column -1 reads column 0 and column img.w reads img.w - 1. This needs images of
                // at least 1x1, which LoadPng makes sure of.
                int sx = std::clamp(x, 0, img.w - 1), sy = std::clamp(y, 0, img.h - 1);
                const uint8_t* s = &img.rgba[(static_cast<size_t>(sy) * img.w + sx) * 4];
                uint8_t* d = &out.rgba[(static_cast<size_t>(oy + y) * w + (ox + x)) * 4];
                std::copy(s, s + 4, d);
            }
        Placed p{ox, oy, img.w, img.h, {}, static_cast<float>(100.0 * settings.ZoomOf(img.name))};
        if (auto it = settings.pivots.find(img.name); it != settings.pivots.end())
            p.pivot = it->second;
        // Entries are keyed by name, so names must be unique; a later image of the same name would
        // replace the earlier entry.
        out.sprites[img.name] = p;
    }
    return true;
}

std::string AtlasJson(const Packed& packed) {
    nlohmann::json j;
    j["width"] = packed.width;
    j["height"] = packed.height;
    j["pixelsPerUnit"] = packed.pixelsPerUnit;
    nlohmann::json& s = j["sprites"];
    // Set explicitly so that an atlas without sprites is written as {} and not as null.
    s = nlohmann::json::object();
    for (const auto& [name, p] : packed.sprites) {
        s[name] = {{"x", p.x},           {"y", p.y}, {"w", p.w}, {"h", p.h}, {"pivotX", p.pivot.x},
                   {"pivotY", p.pivot.y}};
        // Written only for a sprite that differs from the page, such as 200 on a page of 100.
        // Exact comparison works because Pack derives both values by the same formula.
        if (p.pixelsPerUnit != packed.pixelsPerUnit)
            s[name]["pixelsPerUnit"] = p.pixelsPerUnit;
    }
    return j.dump(1);
}

bool WriteAtlas(const Packed& packed, const fs::path& png, const fs::path& json, std::string& err) {
    if (!stbi_write_png(png.string().c_str(), packed.width, packed.height, 4, packed.rgba.data(),
                        packed.width * 4)) {
        err = "cannot write " + png.string();
        return false;
    }
    std::ofstream out(json, std::ios::binary);
    out << AtlasJson(packed) << "\n";
    // A stream that failed to open stays in its failed state, so this one check covers opening as
    // well as writing.
    if (!out) {
        err = "cannot write " + json.string();
        return false;
    }
    return true;
}

}  // namespace atlaspack
