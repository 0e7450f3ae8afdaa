#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene document: its root objects. The persistent scene holds the objects that survive scene
// changes.
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

    std::vector<SceneObject*> Roots() const;
    size_t RootCount() const { return roots_.size(); }
    // Takes ownership of a root object.
    void AddRoot(std::unique_ptr<SceneObject> root, int index = -1);
    // Gives up a root object (for reparenting or moving between scenes); null if it is not a root here.
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& root);
    int RootIndex(const SceneObject& root) const;
    void MoveRoot(SceneObject& root, int index);
    // Destroys every root at once (callbacks run).
    void DestroyAll();

  private:
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
