/*
 * Walks a template document's JSON by child names, one slash-separated step per turn of the loop.
 */
#include "engine/templates/NodePath.h"

#include <string>

namespace engine {

const nlohmann::json* ChildNode(const nlohmann::json& node, std::string_view path) {
    const nlohmann::json* at = &node;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // With "Panel/Item", name is "Panel" and the rest "Item"; after the last step the rest is
        // empty, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        auto children = at->find("children");
        if (children == at->end() || !children->is_array())
            return nullptr;
        const nlohmann::json* next = nullptr;
        // The first child with a matching name wins over later duplicates.
        for (const nlohmann::json& c : *children)
            if (c.is_object() && c.value("name", std::string()) == name) {
                next = &c;
                break;
            }
        at = next;
    }
    return at;
}

}  // namespace engine
