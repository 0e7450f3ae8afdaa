// Builds one sprite atlas from a folder of SVG sources:
//   atlas_pack <rsvg-convert> <source dir> <work dir> <output dir>
// Every <sprite>.svg is rasterised at its own width/height (times the zoom raster.json gives) into the work
// dir, then all sprites are packed into <output dir>/<Atlas>.png and <Atlas>.json, the atlas being
// named after the source folder. A broken source stops the build with its file name.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "atlas_pack_core.h"

namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the error text of rsvg-convert, empty on success.
std::string Rasterise(const std::string& rsvg, const fs::path& svg, const fs::path& png, double zoom) {
    fs::path errFile = png;
    errFile += ".err";
    std::string cmd = Quote(rsvg) + " --zoom=" + std::to_string(zoom) + " -o " + Quote(png.string()) + " " +
                      Quote(svg.string()) + " 2> " + Quote(errFile.string());
    int rc = std::system(cmd.c_str());
    std::string err = ReadText(errFile);
    fs::remove(errFile);
    if (rc != 0)
        return err.empty() ? "rsvg-convert exited with " + std::to_string(rc) : err;
    return {};
}

// A raster newer than its source, the folder's raster settings and the packer itself is kept.
bool UpToDate(const fs::path& png, std::initializer_list<fs::path> inputs) {
    std::error_code ec;
    auto made = fs::last_write_time(png, ec);
    if (ec)
        return false;
    for (const fs::path& in : inputs) {
        auto t = fs::last_write_time(in, ec);
        if (!ec && t >= made)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: atlas_pack <rsvg-convert> <source dir> <work dir> <output dir>\n";
        return 2;
    }
    const std::string rsvg = argv[1];
    const fs::path src = argv[2], work = argv[3], out = argv[4];
    const std::string atlas = src.filename().string();
    std::error_code ec;
    fs::create_directories(work, ec);
    fs::create_directories(out, ec);

    atlaspack::FolderSettings settings;
    std::string err;
    if (!atlaspack::ReadSettings(src, settings, err)) {
        std::cerr << "atlas_pack: error: " << err << "\n";
        return 1;
    }

    std::vector<fs::path> svgs;
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_regular_file() && e.path().extension() == ".svg")
            svgs.push_back(e.path());
    std::sort(svgs.begin(), svgs.end());
    if (svgs.empty()) {
        std::cerr << "atlas_pack: error: no .svg sources in " << src.string() << "\n";
        return 1;
    }

    // A rebuilt packer may raster differently: it redoes every source.
    std::error_code selfErr;
    const fs::path self = fs::read_symlink("/proc/self/exe", selfErr);

    // Rasterise in parallel; each job is an external process.
    std::vector<std::string> errors(svgs.size());
    size_t workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::future<void>> jobs;
    for (size_t w = 0; w < workers; ++w)
        jobs.push_back(std::async(std::launch::async, [&, w] {
            for (size_t i = w; i < svgs.size(); i += workers) {
                fs::path png = work / (svgs[i].stem().string() + ".png");
                if (!UpToDate(png, {svgs[i], src / "raster.json", self}))
                    errors[i] = Rasterise(rsvg, svgs[i], png, settings.ZoomOf(svgs[i].stem().string()));
            }
        }));
    for (auto& j : jobs)
        j.get();
    bool failed = false;
    for (size_t i = 0; i < svgs.size(); ++i)
        if (!errors[i].empty()) {
            std::cerr << "atlas_pack: error: broken art source " << svgs[i].string() << ": " << errors[i];
            if (errors[i].back() != '\n')
                std::cerr << "\n";
            failed = true;
        }
    if (failed)
        return 1;

    std::vector<atlaspack::Image> images;
    for (const auto& svg : svgs) {
        atlaspack::Image img;
        fs::path png = work / (svg.stem().string() + ".png");
        if (!atlaspack::LoadPng(png, img)) {
            std::cerr << "atlas_pack: error: " << svg.string() << " rasterised to an unreadable image\n";
            return 1;
        }
        img.name = svg.stem().string();
        images.push_back(std::move(img));
    }

    atlaspack::Packed packed;
    if (!atlaspack::Pack(images, settings, packed, err)) {
        std::cerr << "atlas_pack: error: atlas " << atlas << ": " << err << "\n";
        return 1;
    }
    for (const auto& [name, pivot] : settings.pivots)
        if (!packed.sprites.count(name))
            std::cerr << "atlas_pack: warning: " << (src / "pivots.json").string() << " names " << name
                      << ", which has no source\n";
    if (!atlaspack::WriteAtlas(packed, out / (atlas + ".png"), out / (atlas + ".json"), err)) {
        std::cerr << "atlas_pack: error: " << err << "\n";
        return 1;
    }
    std::cout << "atlas " << atlas << ": " << images.size() << " sprites, " << packed.width << "x"
              << packed.height << "\n";
    return 0;
}
