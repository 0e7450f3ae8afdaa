#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The node at a slash path of child names under `node` in a template document ("Panel/Item"); none
// when a step is missing. An empty path is the node itself.
const nlohmann::json* ChildNode(const nlohmann::json& node, std::string_view path);

}  // namespace engine
