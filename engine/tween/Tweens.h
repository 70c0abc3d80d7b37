#pragma once
// The tween facade of the current engine: generic tweens through a getter and a setter, sequences,
// and the operations on many tweens at once. Transform shortcuts are in TransformTweens.h.
//   Tweens::To([img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); }, 1.0f, 0.3f)
//       .SetTarget(img);   // so Tweens::KillByTarget(img) stops it, and it stops once img is gone
// Getters and setters are kept as they are: lambdas capturing up to 32 bytes each stay inline.
// A tween reaches its getter and setter only while its target (when set) is alive.
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/OffsetPlugin.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValuePlugin.h"

namespace engine {

class Object;

class Tweens {
public:
    // float, int, Vector2, Vector3, Color or Quaternion: the type the getter returns.
    template <typename Getter, typename Setter, typename T = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween To(Getter getter, Setter setter, const std::type_identity_t<T>& end, float duration) {
        static_assert(std::is_invocable_v<Setter&, const T&>, "the setter must take the getter's type");
        return TweenManager::Get().CreateTween<ValuePlugin<T, Getter, Setter>>(duration, std::move(getter),
                                                                               std::move(setter), end);
    }

    // Punch and shake a Vector2 or Vector3 value (for instance an anchored position); both return to
    // the start. The shake's points come from the engine's random source.
    template <typename Getter, typename Setter, typename T = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween Punch(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f) {
        return Offset<T>(std::move(getter), std::move(setter), duration,
                         OffsetShape::Punch(punch, duration, vibrato, elasticity));
    }
    template <typename Getter, typename Setter, typename T = std::decay_t<std::invoke_result_t<Getter&>>>
    static Tween Shake(Getter getter, Setter setter, float duration, const Vector3& strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true) {
        const uint32_t seed = TweenManager::Get().NextSeed();
        return Offset<T>(
            std::move(getter), std::move(setter), duration,
            OffsetShape::Shake(strength, duration, vibrato, randomness, fadeOut, std::is_same_v<T, Vector2>, seed));
    }
    // The same strength on every axis.
    template <typename Getter, typename Setter>
    static Tween Shake(Getter getter, Setter setter, float duration, float strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true) {
        return Shake(std::move(getter), std::move(setter), duration, Vector3(strength, strength, strength), vibrato,
                     randomness, fadeOut);
    }

    // An empty sequence (Linear ease).
    static Sequence CreateSequence();

    // Each returns how many tweens it stopped. A tween nested in a sequence stops the whole sequence.
    static int KillById(int id, bool complete = false);
    static int KillByTarget(const Object* target, bool complete = false);
    // Outermost tweens and sequences that are alive, not paused and not complete.
    static int PlayingCount();
    static void SetCapacity(int tweens, int sequences);

private:
    template <typename T, typename Getter, typename Setter>
    static Tween Offset(Getter getter, Setter setter, float duration, const OffsetShape& shape) {
        static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>,
                      "punch and shake take Vector2 or Vector3");
        using Access = CallableAccess<T, Getter, Setter>;
        return TweenManager::Get().CreateTween<OffsetPlugin<Access>>(
            duration, Access{std::move(getter), std::move(setter)}, shape);
    }
};

}  // namespace engine
