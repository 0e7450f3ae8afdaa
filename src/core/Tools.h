#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Delegate.h"
#include "core/GlobalEnum.h"
#include "core/Multicast.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Game {

// The game's shared helpers: random draws, formations, geometry, texts, calendar texts, lists,
// paths, the trace log and isolated notification.
class Tools {
  public:
    // ---- random draws (all through Game::Random) ----

    // Uniform in [min, max); min when max <= min.
    static int RandomInt(int min, int max);
    // Uniform in [min, max], both ends included.
    static float RandomFloat(float min, float max);
    // One of 0, 0.01, ..., 1.
    static float GetRandomPercent();
    // 1..19.
    static int RandomOffset();

    // Weights are whole percentages: draws 1..100 and returns the first index whose running sum
    // reaches the draw; -1 for no weights, -2 when the sum stays below the draw.
    static int GetRandomIndex(std::span<const int> weights);
    static int GetRandomIndex(std::span<const int> weights, int draw);
    // Fractions of one; each becomes WeightToPercent(weight) first.
    static int GetRandomIndex(std::span<const float> weights);
    static int GetRandomIndex(std::span<const float> weights, int draw);
    // Rounded to two decimals (ties to even), times 100, fraction cut: 0.25 → 25, 0.29 → 28.
    static int WeightToPercent(float weight);

    // Number distinct values of [minNum, maxNum) in draw order; when Number covers the whole range,
    // the range max(minNum, 0) .. maxNum - 1 in increasing order.
    static std::vector<int> GetRandomNoRepeatArray(int minNum, int maxNum, int Number);

    // ---- formations of special monster groups ----

    // Half width and half height of the 16:9 reference view in world units.
    static constexpr float kHalfViewWidth = 9.5999994f;
    static constexpr float kHalfViewHeight = 5.4f;

    static std::vector<engine::Vec3> GetHeart(engine::Vec3 center, int count, float xMax, float yMax,
                                              float y1, float y2, float y3);
    // Points scattered just outside the top-left corner of the view.
    static std::vector<engine::Vec3> GetDiagonal(int count, float radius, engine::Vec2 cameraPos,
                                                 float screenRatio);
    // lineCount columns across the view, even ones above the top edge and odd ones below the bottom
    // edge; a remainder of count / lineCount goes to the last column.
    static std::vector<engine::Vec3> GetTopAndDown(int count, int lineCount, float verticalDis,
                                                   engine::Vec2 cameraPos, float screenRatio);

    // ---- geometry ----

    // Rotation about z in degrees that turns a view to point along point1 - point2; 0 for equal points.
    static float GetAngle(engine::Vec3 point1, engine::Vec3 point2);
    static float GetCross(engine::Vec3 p1, engine::Vec3 p2, engine::Vec3 p);
    // Edges count as inside.
    static bool InRect(engine::Vec3 center, float height, float width, engine::Vec3 point);

    // ---- texts ----

    // Every "{0}" of the template replaced by text.
    static std::string GetDescription(std::string_view templ, std::string_view text);
    // isF: value as a whole percentage ("25%"); otherwise the plain number. Minus signs are dropped.
    static std::string GetDescription(std::string_view templ, float value, bool isF);
    // Replaces the first "{...}" placeholder and keeps the text up to the next "}"; a text without a
    // closed placeholder comes back unchanged.
    static std::string HandleDescribeText(std::string_view des, std::string_view changeContent);
    static std::string GetStrCombine(std::initializer_list<std::string_view> parts);
    static std::string GetStrCombine(std::span<const std::string> parts);
    // Vertical writing: columns of columnMaxCount characters, written row by row ("\r\n" between rows).
    static std::string GetCrowText(std::string_view content, int columnMaxCount);
    // Digit sprites of the sprite font: "<sprite=1><sprite=2>" for 12.
    static std::string SpriteNumText(int n);
    // Every non-blank character as a sprite; ":" and "：" are sprite 10.
    static std::string SpriteNumText(std::string_view info);
    // The shortest text that reads back as the same number ("0.1", "3", "1E+20").
    static std::string FloatToString(float value);
    static std::string FloatToString(double value);
    // Ties go to the even neighbour: 0.5 → 0, 1.5 → 2, 2.5 → 2.
    static double RoundToEven(double value);
    // Factors are float sums such as 1 + 0.1: 1.1f × 120 lands a hair above 132, 20 × 1.15f a hair under
    // 23. These round toward zero, or up, taking values this close to a whole number as that number.
    static constexpr double kWholeSlack = 1e-4;
    static int TruncWhole(double value);
    static int CeilWhole(double value);
    static double RoundToEven(double value, int digits);
    // UTF-8 text cut into code points (a broken byte counts as one character).
    static std::vector<std::string_view> SplitCharacters(std::string_view text);

    // ---- calendar and durations ----

    // Today's local date as "Y/M/D" without leading zeros, e.g. "2024/3/7"; what the profile stores.
    static std::string TodayText();
    // Whether a stored "Y/M/D" day lies before today ("0/0/0", never, always does).
    static bool IsLargeTime(std::string_view lastT);
    // Calendar days from a stored day to today, never negative.
    static int DistanceLastTime(std::string_view lastT);
    // "HH:MM:SS" (hours grow past 99), "MM:SS" (minutes grow past 99), "MM".
    static std::string GetTimeHour(int seconds);
    static std::string GetTimeSecond(int seconds);
    static std::string GetTimeMinute(int seconds);

    // ---- lists ----

    template <class T>
    static bool IsContains(std::span<const T> items, const T& key) {
        for (const auto& item : items) {
            if (item == key) {
                return true;
            }
        }
        return false;
    }
    template <class T>
    static bool IsContains(const std::vector<T>& items, const T& key) {
        return IsContains(std::span<const T>(items), key);
    }
    // Same length and the same elements in the same order.
    template <class T>
    static bool EqualList(const std::vector<T>& a, const std::vector<T>& b) {
        return a == b;
    }
    template <class T>
    static bool ListIsNullOrEmpty(const std::vector<T>* items) {
        return items == nullptr || items->empty();
    }
    template <class T>
    static bool ListIsNullOrEmpty(const std::vector<T>& items) {
        return items.empty();
    }
    // The last element, or a default one for an empty list.
    template <class T>
    static T GetListEnd(const std::vector<T>& items) {
        return items.empty() ? T{} : items.back();
    }

    // ---- paths ----

    // Forward slashes only.
    static std::string FormatPath(std::string_view path);
    // The part of absolutePath under root; the path itself (formatted) when it is not under root.
    static std::string AbsoluteToRelativePath(std::string_view absolutePath, std::string_view root);
    static std::string RelativeToAbsolutePath(std::string_view relativePath, std::string_view root);

    // ---- scene nodes ----

    // Puts the child under the parent with local position and rotation zero and local scale one,
    // optionally first among its siblings.
    static void SetParent(engine::Transform& child, engine::Transform* parent, bool isFirstChild = false);
    // The same, keeping the child's local scale.
    static void SetParentKeepScale(engine::Transform& child, engine::Transform* parent);
    static void positionX(engine::Transform& t, float x);
    static void positionY(engine::Transform& t, float y);
    static void positionZ(engine::Transform& t, float z);
    // A new empty object with that name in the active scene.
    static engine::Transform& NewTransform(std::string name);
    // The component on the object, added when it has none.
    template <class T>
    static T& GetComponent(engine::SceneObject& object) {
        if (T* t = object.GetComponent<T>())
            return *t;
        return object.AddComponent<T>();
    }
    // Removes the component from the object if it has one (at the end of the frame).
    template <class T>
    static void DeleteComponent(engine::SceneObject& object) {
        if (T* t = object.GetComponent<T>())
            engine::SceneObject::Destroy(*t);
    }

    // ---- logging and notification ----

    // Development trace; compiled out of shipped builds. The text is written exactly as given (tests
    // match trace lines); the colour is kept for a console that can show it.
    static void Log(std::string_view text, GlobalEnum::DebugColor color = GlobalEnum::DebugColor::Normal);

    // Calls each subscriber separately; one that throws is logged ("action通知异常-->" + error) and
    // the others still run.
    static void Notify(const Core::Delegate& action);
    template <class... Args>
    static void Notify(const Core::BasicMulticast<Args...>& actions, std::type_identity_t<Args>... args) {
        actions.Invoke(args...);
    }
    template <class... Args>
    static void Notify(const std::function<void(Args...)>& action, std::type_identity_t<Args>... args) {
        if (action) {
            Core::InvokeGuarded(action, args...);
        }
    }
};

}  // namespace Game
