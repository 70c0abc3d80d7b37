/*
 * Builds the visible part of an image as a fan of points in the unit square. Outline handles
 * unfilled images and straight fills with a single rectangle, and turns radial fills into a
 * centre, a start angle and a signed sweep for Wedge. Wedge lists the centre, the point where the
 * first ray leaves the square, the corners swept over and the last ray's exit. The overloads that
 * return a vector wrap those that fill `out`.
 */
#include "engine/view/UiFill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 Exit(Vector2 c, double degrees) {
    double dx = std::cos(degrees * kPi / 180.0), dy = std::sin(degrees * kPi / 180.0);
    double t = 1e9;
    // The nearest side in the ray's direction ends it. Components close to zero are skipped to
    // avoid a huge or undefined quotient: from (1, 1) at -90 degrees only dy counts, giving t = 1
    // and the exit (1, 0).
    if (dx > 1e-9) t = std::min(t, (1.0 - c.x) / dx);
    if (dx < -1e-9) t = std::min(t, -c.x / dx);
    if (dy > 1e-9) t = std::min(t, (1.0 - c.y) / dy);
    if (dy < -1e-9) t = std::min(t, -c.y / dy);
    return {static_cast<float>(c.x + dx * t), static_cast<float>(c.y + dy * t)};
}

}  // namespace

std::vector<Vector2> UiFill::Wedge(Vector2 centre, float startDegrees, float sweepDegrees) {
    std::vector<Vector2> fan;
    Wedge(centre, startDegrees, sweepDegrees, fan);
    return fan;
}

void UiFill::Wedge(Vector2 centre, float startDegrees, float sweepDegrees, std::vector<Vector2>& out) {
    out.clear();
    out.push_back(centre);
    out.push_back(Exit(centre, startDegrees));
    double sweep = std::fabs(sweepDegrees);
    double turn = sweepDegrees < 0.0f ? -1.0 : 1.0;
    // The square's corners passed on the way, in the order met (at most four).
    std::pair<double, Vector2> passed[4];
    int count = 0;
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        Vector2 d = corner - centre;
        // A corner that is the centre itself has no direction.
        if (d.magnitude() < 1e-6f) continue;
        double angle = std::atan2(d.y, d.x) * 180.0 / kPi;
        // Degrees from the start to the corner, measured in the turning direction; 720 keeps
        // fmod's input positive for the angles Outline passes. From (0.5, 0.5), starting at -90
        // and turning clockwise, corner (0, 0) lies at -135 and gives 765, so 45.
        double along = std::fmod(turn * (angle - startDegrees) + 720.0, 360.0);
        // Corners on the first or last ray are left out, since Exit already adds those points.
        if (along > 1e-6 && along < sweep - 1e-6) passed[count++] = {along, corner};
    }
    // The corners are visited counter-clockwise from (0, 0), not from the start ray, so they are
    // sorted to keep the fan from folding over itself.
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && passed[j].first < passed[j - 1].first; --j) std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < count; ++i) out.push_back(passed[i].second);
    out.push_back(Exit(centre, startDegrees + sweepDegrees));
}

std::vector<Vector2> UiFill::Outline(const Image& image) {
    std::vector<Vector2> shape;
    Outline(image, shape);
    return shape;
}

void UiFill::Outline(const Image& image, std::vector<Vector2>& out) {
    out.clear();
    auto quad = [&out](Vector2 a, Vector2 b, Vector2 c, Vector2 d) { out.insert(out.end(), {a, b, c, d}); };
    if (image.type() != Image::Type::Filled) return quad({0, 0}, {1, 0}, {1, 1}, {0, 1});
    float f = image.fillAmount();
    // Nothing to draw gives an empty outline; a NaN amount ends here too.
    if (!(f > 0.0f)) return;
    int origin = image.fillOrigin();
    switch (image.fillMethod()) {
        case Image::FillMethod::Horizontal:
            if (origin == 1) return quad({1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1});
            return quad({0, 0}, {f, 0}, {f, 1}, {0, 1});
        case Image::FillMethod::Vertical:
            if (origin == 1) return quad({0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1});
            return quad({0, 0}, {1, 0}, {1, f}, {0, f});
        default:
            break;
    }
    if (f >= 1.0f) return quad({0, 0}, {1, 0}, {1, 1}, {0, 1});
    // Each radial fill: its centre and the direction a clockwise fill starts from, per origin.
    struct Radial {
        Vector2 centre;
        float clockwiseStart;
    };
    float range = 360.0f;
    Radial r{{0.5f, 0.5f}, -90.0f};
    // Wraps into 0 to 3 to index the tables, negatives included: -1 becomes 3 and 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    switch (image.fillMethod()) {
        case Image::FillMethod::Radial90: {
            // Origins: bottom left, top left, top right, bottom right.
            static const Radial table[4] = {{{0, 0}, 90}, {{0, 1}, 0}, {{1, 1}, -90}, {{1, 0}, 180}};
            r = table[origin];
            range = 90.0f;
            break;
        }
        case Image::FillMethod::Radial180: {
            // Origins: bottom, left, top, right.
            static const Radial table[4] = {{{0.5f, 0}, 180}, {{0, 0.5f}, 90}, {{0.5f, 1}, 0}, {{1, 0.5f}, -90}};
            r = table[origin];
            range = 180.0f;
            break;
        }
        default: {
            // Origins: bottom, right, top, left.
            static const Radial table[4] = {
                {{0.5f, 0.5f}, -90}, {{0.5f, 0.5f}, 0}, {{0.5f, 0.5f}, 90}, {{0.5f, 0.5f}, 180}};
            r = table[origin];
            break;
        }
    }
    float sweep = f * range;
    if (image.fillClockwise()) return Wedge(r.centre, r.clockwiseStart, -sweep, out);
    // A counter-clockwise fill starts at the far end of the range. For Radial90 at origin 0 and
    // half full, clockwise covers 90 down to 45 degrees, this one 0 up to 45.
    Wedge(r.centre, r.clockwiseStart - range, sweep, out);
}

}  // namespace engine
