/*
 * Supplies animation tests with a rig, a content directory to load it from, and a sink that
 * records what a mesh draws. RigContent writes the rig to disk, and its Options point a headless
 * engine at that directory, so it must exist before the engine and outlive it. RecordingSink keeps
 * collecting over several mesh builds until the test clears it.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/WorldMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/Headless.h"

namespace enginetest {

// Root, an arm turned a quarter at (1, 0), a hand on it at (2, 0) stretched twice along its x.
inline const char* kArmRig = R"({
  "name": "Arm",
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90 },
    { "name": "hand", "parent": "arm", "x": 2, "y": 0, "scaleX": 2 }
  ],
  "slots": [
    { "name": "arm", "bone": "arm", "sprite": "Battle/arm", "color": "#FF000080" },
    { "name": "hand", "bone": "hand", "sprite": "Battle/hand" }
  ],
  "animations": {
    "Walk": { "duration": 1,
      "bones": {
        "arm": { "rotate": [ {"time": 0, "value": 0}, {"time": 1, "value": 40} ] },
        "root": { "translate": [ {"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 2, "y": -1, "curve": "stepped"},
                                 {"time": 1, "x": 4, "y": 0} ] } },
      "events": [ {"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step2"} ] },
    "Attack": { "duration": 0.5,
      "bones": { "hand": { "scale": [ {"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 3, "y": 0.5} ] } },
      "events": [ {"time": 0, "name": "start"}, {"time": 0.5, "name": "end"} ] },
    "Dead": { "duration": 0.5,
      "slots": { "arm": { "color": [ {"time": 0, "color": "#FFFFFFFF"}, {"time": 0.5, "color": "#FFFFFF00"} ] } } },
    "Idle": { "duration": 2 }
  }
})";

// A headless engine whose content directory holds data/rigs/ with the documents a test writes.
class RigContent {
  public:
    RigContent() : dir_(MakeTempDir("rigs")) { WriteFile(dir_ / "rigs" / "Arm.json", kArmRig); }
    // The error_code overload keeps a failed removal from throwing out of the destructor. Do not
    // copy this object: the copy's destructor would remove the same directory.
    ~RigContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The name has no extension, and an existing document of that name is replaced.
    void Write(const std::string& name, const std::string& text) {
        WriteFile(dir_ / "rigs" / (name + ".json"), text);
    }
    engine::testing::HeadlessOptions Options() const {
        engine::testing::HeadlessOptions o;
        o.contentDir = dir_;
        return o;
    }
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

// Keeps what a mesh draws.
struct RecordingSink : engine::MeshSink {
    struct Quad {
        std::string sprite;
        engine::Affine2 toWorld;
        engine::Color color;
    };
    // Kept in call order, so tests can find a slot's quad by its index.
    std::vector<Quad> quads;
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
    std::vector<std::string> triangleSprites;
    void SpriteQuad(const std::string& sprite, const engine::Affine2& toWorld, engine::Color color) override {
        quads.push_back({sprite, toWorld, color});
    }
    void Triangles(const std::string& sprite, std::span<const engine::MeshVertex> v,
                   std::span<const int> idx) override {
        // Indices count from 0 within a call, so they are shifted by the vertices already kept.
        // After a call with 4 vertices, index 2 of the next one becomes 6. The base must be read
        // before the insert.
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), v.begin(), v.end());
        for (int i : idx)
            indices.push_back(base + i);
        // One name for the whole call, not one for each triangle.
        triangleSprites.push_back(sprite);
    }
};

}  // namespace enginetest
