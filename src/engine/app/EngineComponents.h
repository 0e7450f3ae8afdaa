#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class ComponentRegistry;
class TemplateContext;
class Camera;
class SpriteRenderer;
class RectTransform;
class Canvas;
class CanvasScaler;
class CanvasGroup;
class Graphic;
class Image;
class Text;
class Button;

// Makes the engine's components available to scene and prefab documents under their class names:
// Camera, SpriteRenderer, RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, Text, Button.
void RegisterEngineComponents(ComponentRegistry& registry);

// The property readers, for game subclasses that read their base's properties before their own.
void ReadCamera(Camera& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadSpriteRenderer(SpriteRenderer& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadRectTransform(RectTransform& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadCanvas(Canvas& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadCanvasScaler(CanvasScaler& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadCanvasGroup(CanvasGroup& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadGraphic(Graphic& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadImage(Image& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadText(Text& c, const nlohmann::json& p, TemplateContext& ctx);
void ReadButton(Button& c, const nlohmann::json& p, TemplateContext& ctx);

}  // namespace engine
