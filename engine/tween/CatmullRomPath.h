#pragma once
// A Catmull-Rom curve through points, walked at an even speed: Evaluate(0.5) is halfway along
// the curve's length, not halfway through its segments.
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class CatmullRomPath {
public:
    // `resolution` samples per segment measure its length (at least 1). The same points and
    // resolution as the last build keep the table already measured.
    void Build(const std::vector<Vec3>& points, int resolution);
    // Room for a curve through that many points at that resolution, so building one allocates nothing.
    void Reserve(size_t points, int resolution);
    Vec3 Evaluate(float t) const; // t in 0..1 over the whole length
    float Length() const { return length_; }
    const std::vector<Vec3>& Points() const { return points_; }

private:
    Vec3 Segment(size_t k, float u) const; // point on segment k (points_[k] to points_[k+1])

    std::vector<Vec3> points_;
    std::vector<float> cumulative_; // length at each sample, resolution per segment
    int resolution_ = 10;
    float length_ = 0;
    bool built_ = false;
};

} // namespace engine
