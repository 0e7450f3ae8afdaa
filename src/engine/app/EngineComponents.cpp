/*
 * Fills engine components from the JSON properties of scene and prefab documents and registers
 * each component type under the name documents use. A reader gets a component that already exists
 * and hands its fields to the props helpers, using their result where a value needs converting, a
 * setter or a follow-up choice. Order matters inside a reader: where two keys feed one field, the
 * one read later wins, and some defaults depend on keys read before. References to other nodes are
 * looked up by name through the TemplateContext, for toggles and scroll rects only after the whole
 * build.
 */
#include "engine/app/EngineComponents.h"

#include "engine/Engine.h"
#include "engine/anim/AnimationReaders.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SpriteAnimator.h"
#include "engine/app/JsonProps.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/input/Joystick.h"
#include "engine/input/JoystickReader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectReaders.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EmptyImage.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void ReadCamera(Camera& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Float(p, "orthographicSize", c.orthographicSize, ctx);
    // A shorter key for the same field; when a document has both, this one wins because it is read
    // last.
    props::Float(p, "size", c.orthographicSize, ctx);
    props::ColorValue(p, "background", c.background, ctx);
    props::Float(p, "depth", c.depth, ctx);
    props::Enum(p, "clear", c.clear,
                {{"SolidColor", CameraClear::SolidColor}, {"Nothing", CameraClear::Nothing}}, ctx);
    // The mask is read as a signed integer and cast bit for bit, so -1 in a document becomes
    // 0xFFFFFFFF, which sets all 32 bits.
    int mask = 0;
    if (props::Int(p, "cullingMask", mask, ctx))
        c.cullingMask = static_cast<uint32_t>(mask);
}

void ReadSpriteRenderer(SpriteRenderer& c, const nlohmann::json& p, TemplateContext& ctx) {
    // Has to come before "size", whose rule below asks whether the component has a sprite.
    props::String(p, "sprite", c.sprite, ctx);
    props::RectValue(p, "spriteRect", c.spriteRect, ctx);
    props::Float(p, "pixelsPerUnit", c.pixelsPerUnit, ctx);
    // An explicit "drawMode" settles the matter: with "Simple" and a "size", the size is stored
    // but the mode stays Simple.
    props::Enum(p, "drawMode", c.drawMode,
                {{"Simple", SpriteDrawMode::Simple}, {"Sized", SpriteDrawMode::Sized}}, ctx);
    // A sprite given a size is drawn at that size unless the document says otherwise.
    if (props::Vec(p, "size", c.size, ctx) && !c.sprite.empty() && !p.contains("drawMode"))
        c.drawMode = SpriteDrawMode::Sized;
    props::Vec(p, "pivot", c.pivot, ctx);
    props::ColorValue(p, "color", c.color, ctx);
    props::Bool(p, "flipX", c.flipX, ctx);
    props::Bool(p, "flipY", c.flipY, ctx);
    props::Int(p, "sortingLayer", c.sortingLayer, ctx);
    props::Int(p, "sortingOrder", c.sortingOrder, ctx);
    // Short form of "sortingOrder", and the winner when both are present.
    props::Int(p, "order", c.sortingOrder, ctx);
}

void ReadRectTransform(RectTransform& c, const nlohmann::json& p, TemplateContext& ctx) {
    // "anchor" sets both corners to one point, and the two specific keys read afterwards can still
    // move either. An anchor of (0.5, 0.5) with an "anchorMax" of (1, 0.5) leaves the minimum at
    // (0.5, 0.5) and ends up spanning the right half horizontally.
    Vec2 anchor;
    if (props::Vec(p, "anchor", anchor, ctx))
        c.anchorMin = c.anchorMax = anchor;
    props::Vec(p, "anchorMin", c.anchorMin, ctx);
    props::Vec(p, "anchorMax", c.anchorMax, ctx);
    props::Vec(p, "pivot", c.pivot, ctx);
    props::Vec(p, "sizeDelta", c.sizeDelta, ctx);
    // "size" writes the same field as "sizeDelta", so it is the real width and height only where
    // the anchors coincide; between spread anchors it is added to their distance.
    props::Vec(p, "size", c.sizeDelta, ctx);
    props::Vec(p, "anchoredPosition", c.anchoredPosition, ctx);
    // Alias of "anchoredPosition"; it wins if both are given.
    props::Vec(p, "pos", c.anchoredPosition, ctx);
}

void ReadCanvas(Canvas& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Int(p, "sortingOrder", c.sortingOrder, ctx);
    props::Bool(p, "overrideSorting", c.overrideSorting, ctx);
}

void ReadCanvasScaler(CanvasScaler& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Enum(p, "scaleMode", c.scaleMode,
                {{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize},
                 {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize}},
                ctx);
    props::Vec(p, "referenceResolution", c.referenceResolution, ctx);
    props::Float(p, "matchWidthOrHeight", c.matchWidthOrHeight, ctx);
    // Alias of "matchWidthOrHeight", read later and therefore stronger.
    props::Float(p, "match", c.matchWidthOrHeight, ctx);
    props::Float(p, "scaleFactor", c.scaleFactor, ctx);
}

void ReadCanvasGroup(CanvasGroup& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Float(p, "alpha", c.alpha, ctx);
    props::Bool(p, "interactable", c.interactable, ctx);
    props::Bool(p, "blocksRaycasts", c.blocksRaycasts, ctx);
    props::Bool(p, "ignoreParentGroups", c.ignoreParentGroups, ctx);
}

// The part shared by the drawable UI components. ReadImage, ReadText and the SkeletonGraphic
// registration call it before reading their own keys, so a key added here reaches all three.
void ReadGraphic(Graphic& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::ColorValue(p, "color", c.color, ctx);
    props::Bool(p, "raycastTarget", c.raycastTarget, ctx);
}

void ReadImage(Image& c, const nlohmann::json& p, TemplateContext& ctx) {
    ReadGraphic(c, p, ctx);
    props::String(p, "sprite", c.sprite, ctx);
    props::RectValue(p, "spriteRect", c.spriteRect, ctx);
    // "type" names the component itself, so the image's own type has another key.
    props::Enum(p, "imageType", c.type,
                {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}},
                ctx);
    // Naming a fill method implies a filled image: "fillMethod": "Radial360" alone makes the type
    // Filled. With an explicit "imageType" the method is stored but the type is left as the
    // document says. "fillAmount" alone does not change the type.
    if (props::Enum(p, "fillMethod", c.fillMethod,
                    {{"Horizontal", FillMethod::Horizontal},
                     {"Vertical", FillMethod::Vertical},
                     {"Radial360", FillMethod::Radial360}},
                    ctx) &&
        !p.contains("imageType"))
        c.type = ImageType::Filled;
    props::Int(p, "fillOrigin", c.fillOrigin, ctx);
    props::Bool(p, "fillClockwise", c.fillClockwise, ctx);
    props::Float(p, "fillAmount", c.fillAmount, ctx);
    props::Float(p, "alphaHitTestMinimumThreshold", c.alphaHitTestMinimumThreshold, ctx);
    // The rect only carries four numbers here. They are copied to the border in the order written,
    // and the names w and h have no meaning of width or height.
    Rect b;
    if (props::RectValue(p, "border", b, ctx))
        c.border = {b.x, b.y, b.w, b.h};
}

void ReadText(Text& c, const nlohmann::json& p, TemplateContext& ctx) {
    ReadGraphic(c, p, ctx);
    props::String(p, "text", c.text, ctx);
    props::Int(p, "fontSize", c.fontSize, ctx);
    // These names are lower case with hyphens, unlike the other enum values in documents, which
    // follow the C++ names.
    props::Enum(p, "align", c.alignment,
                {{"top-left", TextAlign::TopLeft},
                 {"top", TextAlign::Top},
                 {"top-right", TextAlign::TopRight},
                 {"left", TextAlign::Left},
                 {"center", TextAlign::Center},
                 {"right", TextAlign::Right},
                 {"bottom-left", TextAlign::BottomLeft},
                 {"bottom", TextAlign::Bottom},
                 {"bottom-right", TextAlign::BottomRight}},
                ctx);
    props::Int(p, "outline", c.outline, ctx);
    props::ColorValue(p, "outlineColor", c.outlineColor, ctx);
    props::Bool(p, "wrap", c.wrap, ctx);
    props::Float(p, "lineSpacing", c.lineSpacing, ctx);
    props::Bool(p, "bold", c.bold, ctx);
    props::Bool(p, "richText", c.richText, ctx);
    props::String(p, "font", c.font, ctx);
    // The style goes through SetMaterial rather than a plain field because the name can be
    // refused. A refusal only warns, so the text is still built. An empty name is skipped without
    // a warning.
    std::string material;
    if (props::String(p, "material", material, ctx) && !material.empty() && !c.SetMaterial(material))
        ctx.Warning("text style '" + material + "' does not exist; the text keeps its own look");
    props::Bool(p, "colorGradient", c.colorGradient, ctx);
}

void ReadButton(Button& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Bool(p, "interactable", c.interactable, ctx);
    // The lookup happens only when the key is present, so a button without "target" keeps the
    // graphic it already has.
    std::string target;
    if (props::String(p, "target", target, ctx))
        c.targetGraphic = ctx.FindComponent<Graphic>(target);
    props::ColorValue(p, "normalColor", c.normalColor, ctx);
    props::ColorValue(p, "highlightedColor", c.highlightedColor, ctx);
    props::ColorValue(p, "pressedColor", c.pressedColor, ctx);
    props::ColorValue(p, "disabledColor", c.disabledColor, ctx);
}

void ReadToggle(Toggle& c, const nlohmann::json& p, TemplateContext& ctx) {
    // A toggle accepts every button key as well, including "target" and the state colors.
    ReadButton(c, p, ctx);
    // Uses the setter that does not notify, so loading a document does not look like the player
    // flipping the toggle. The state is in place before the toggle joins its group in the deferred
    // step below.
    bool on = false;
    if (props::Bool(p, "isOn", on, ctx))
        c.SetIsOnWithoutNotify(on);
    // The names are captured by value because these locals are gone when the callback runs. The
    // component and the context are captured by reference, so both must stay alive until the build
    // has finished.
    std::string graphic, group;
    props::String(p, "graphic", graphic, ctx);
    props::String(p, "group", group, ctx);
    // The group may sit on a node read later.
    if (!graphic.empty() || !group.empty())
        ctx.AfterBuild([&c, &ctx, graphic, group] {
            if (!graphic.empty())
                c.graphic = ctx.FindComponent<Graphic>(graphic);
            // A group that cannot be found leaves the toggle without a new one; SetGroup is called
            // only with a real group.
            if (!group.empty())
                if (auto* g = ctx.FindComponent<ToggleGroup>(group))
                    c.SetGroup(g);
        });
}

void ReadToggleGroup(ToggleGroup& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Bool(p, "allowSwitchOff", c.allowSwitchOff, ctx);
}

void ReadScrollRect(ScrollRect& c, const nlohmann::json& p, TemplateContext& ctx) {
    props::Bool(p, "horizontal", c.horizontal, ctx);
    props::Bool(p, "vertical", c.vertical, ctx);
    props::Bool(p, "inertia", c.inertia, ctx);
    props::Float(p, "decelerationRate", c.decelerationRate, ctx);
    props::Enum(p, "movementType", c.movementType,
                {{"Clamped", ScrollMovement::Clamped}, {"Unrestricted", ScrollMovement::Unrestricted}}, ctx);
    // Deferred in the same way as a toggle's references, since the content is typically a child
    // node and may not exist yet. Each name is resolved on its own, so giving only one leaves the
    // other reference untouched.
    std::string content, viewport;
    props::String(p, "content", content, ctx);
    props::String(p, "viewport", viewport, ctx);
    if (!content.empty() || !viewport.empty())
        ctx.AfterBuild([&c, &ctx, content, viewport] {
            if (!content.empty())
                c.content = ctx.FindComponent<RectTransform>(content);
            if (!viewport.empty())
                c.viewport = ctx.FindComponent<RectTransform>(viewport);
        });
}

// Reads what horizontal and vertical groups have in common; both registrations below forward here.
void ReadLayoutGroup(LayoutGroup& c, const nlohmann::json& p, TemplateContext& ctx) {
    // [left, right, top, bottom]
    Rect pad;
    // The rect's fields are again just four slots: [10, 20, 5, 0] arrives as x, y, w, h and means
    // left 10, right 20, top 5, bottom 0.
    if (props::RectValue(p, "padding", pad, ctx))
        c.padding = {pad.x, pad.y, pad.w, pad.h};
    props::Float(p, "spacing", c.spacing, ctx);
    props::Enum(p, "childAlignment", c.childAlignment,
                {{"UpperLeft", ChildAlignment::UpperLeft},
                 {"UpperCenter", ChildAlignment::UpperCenter},
                 {"UpperRight", ChildAlignment::UpperRight},
                 {"MiddleLeft", ChildAlignment::MiddleLeft},
                 {"MiddleCenter", ChildAlignment::MiddleCenter},
                 {"MiddleRight", ChildAlignment::MiddleRight},
                 {"LowerLeft", ChildAlignment::LowerLeft},
                 {"LowerCenter", ChildAlignment::LowerCenter},
                 {"LowerRight", ChildAlignment::LowerRight}},
                ctx);
}

void ReadContentSizeFitter(ContentSizeFitter& c, const nlohmann::json& p, TemplateContext& ctx) {
    // This deduces a std::initializer_list, which requires every pair to have the same type. Its
    // backing array lives as long as `modes`, so both calls below can share the table.
    auto modes = {std::pair{"Unconstrained", FitMode::Unconstrained}, std::pair{"MinSize", FitMode::MinSize},
                  std::pair{"PreferredSize", FitMode::PreferredSize}};
    props::Enum(p, "horizontalFit", c.horizontalFit, modes, ctx);
    props::Enum(p, "verticalFit", c.verticalFit, modes, ctx);
}

// "clip" names a sound recipe by id (data/audio/<id>.json); an unknown one leaves the source silent.
void ReadAudioSource(AudioSource& c, const nlohmann::json& p, TemplateContext& ctx) {
    std::string clip;
    // A name containing a slash or backslash is ignored, so a clip always names a file directly in
    // the audio folder: "coin" loads audio/coin.json under the content directory. The path comes
    // from the running engine, so one must exist when documents with audio sources are read.
    if (props::String(p, "clip", clip, ctx) && !clip.empty() &&
        clip.find_first_of("/\\") == std::string::npos)
        c.clip = AudioClipLibrary::Load(Engine::Get().Config().contentDir / "audio" / (clip + ".json"), clip);
    props::Bool(p, "loop", c.loop, ctx);
    props::Bool(p, "playOnAwake", c.playOnAwake, ctx);
    // Starts from the current volume and goes through the setter, which is called only when the
    // document gives a value.
    float volume = c.volume();
    if (props::Float(p, "volume", volume, ctx))
        c.SetVolume(volume);
}

// Has to run before any document using these types is built; Boot does so ahead of the game's own
// set-up. The strings are the type names written in documents, so renaming one breaks existing
// content even though the code still compiles.
void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Camera>("Camera", ReadCamera);
    r.Register<SpriteRenderer>("SpriteRenderer", ReadSpriteRenderer);
    r.Register<RectTransform>("RectTransform", ReadRectTransform);
    r.Register<Canvas>("Canvas", ReadCanvas);
    r.Register<CanvasScaler>("CanvasScaler", ReadCanvasScaler);
    r.Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
    r.Register<Image>("Image", ReadImage);
    // Reads only "raycastTarget" and skips ReadGraphic, so a "color" given here has no effect.
    r.Register<EmptyImage>("EmptyImage", [](EmptyImage& c, const nlohmann::json& p, TemplateContext& ctx) {
        props::Bool(p, "raycastTarget", c.raycastTarget, ctx);
    });
    r.Register<Text>("Text", ReadText);
    r.Register<Button>("Button", ReadButton);
    r.Register<Toggle>("Toggle", ReadToggle);
    r.Register<ToggleGroup>("ToggleGroup", ReadToggleGroup);
    r.Register<ScrollRect>("ScrollRect", ReadScrollRect);
    // Registered without a reader: documents can place it but have no properties to set on it.
    r.Register<RectMask2D>("RectMask2D");
    // The lambda takes the concrete type and passes it on as its LayoutGroup base, so a new common
    // key has to be added only in ReadLayoutGroup.
    r.Register<HorizontalLayoutGroup>(
        "HorizontalLayoutGroup", [](HorizontalLayoutGroup& c, const nlohmann::json& p, TemplateContext& ctx) {
            ReadLayoutGroup(c, p, ctx);
        });
    r.Register<VerticalLayoutGroup>(
        "VerticalLayoutGroup", [](VerticalLayoutGroup& c, const nlohmann::json& p, TemplateContext& ctx) {
            ReadLayoutGroup(c, p, ctx);
        });
    r.Register<ContentSizeFitter>("ContentSizeFitter", ReadContentSizeFitter);
    // Entries are added by code; templates only place the component.
    r.Register<EventTrigger>("EventTrigger");
    r.Register<SkeletonAnimation>("SkeletonAnimation", ReadSkeletonAnimation);
    // Runs two readers on the same properties: first the general graphic keys, then the skeleton's
    // own, which would win on a shared field.
    r.Register<SkeletonGraphic>("SkeletonGraphic",
                                [](SkeletonGraphic& c, const nlohmann::json& p, TemplateContext& ctx) {
                                    ReadGraphic(c, p, ctx);
                                    ReadSkeletonGraphic(c, p, ctx);
                                });
    r.Register<SpriteAnimator>("SpriteAnimator", ReadSpriteAnimator);
    r.Register<ParticleSystem>("ParticleSystem", ReadParticleSystem);
    r.Register<LineRenderer>("LineRenderer", ReadLineRenderer);
    r.Register<TrailRenderer>("TrailRenderer", ReadTrailRenderer);
    r.Register<Joystick>("Joystick", ReadJoystick);
    r.Register<AudioSource>("AudioSource", ReadAudioSource);
    // Physics components add themselves to the same registry, so this one call makes them
    // available to documents too.
    RegisterPhysicsComponents(r);
}

}  // namespace engine
