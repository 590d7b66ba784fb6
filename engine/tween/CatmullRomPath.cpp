/*
 * Measures a curve once and then finds points on it by distance. Build walks samples along each
 * segment and stores the running length at each one. Evaluate searches that table for the wanted
 * length and turns the sample number back into a segment and a position within it, which Segment
 * computes. Evaluate reads what the last Build left, so Build comes first.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>

namespace engine {

Vec3 CatmullRomPath::Segment(size_t k, float u) const {
    const size_t last = points_.size() - 1;
    Vec3 p1 = points_[k], p2 = points_[k + 1];
    // Past either end the curve continues straight, mirroring the neighbouring point.
    Vec3 p0 = k > 0 ? points_[k - 1] : p1 * 2 - p2;
    Vec3 p3 = k + 2 <= last ? points_[k + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

void CatmullRomPath::Build(const std::vector<Vec3>& points, int resolution) {
    resolution = std::max(1, resolution);
    if (built_ && resolution == resolution_ && points == points_) return;
    built_ = true;
    points_ = points;
    resolution_ = resolution;
    cumulative_.clear();
    length_ = 0;
    // The table stays empty; Evaluate answers for none or one point before it would read it.
    if (points_.size() < 2) return;
    cumulative_.push_back(0);
    Vec3 prev = points_[0];
    for (size_t k = 0; k + 1 < points_.size(); ++k) {
        for (int s = 1; s <= resolution_; ++s) {
            Vec3 p = Segment(k, static_cast<float>(s) / static_cast<float>(resolution_));
            length_ += Vec3::Distance(prev, p);
            cumulative_.push_back(length_);
            prev = p;
        }
    }
}

void CatmullRomPath::Reserve(size_t points, int resolution) {
    points_.reserve(points);
    if (points > 1) cumulative_.reserve((points - 1) * static_cast<size_t>(std::max(1, resolution)) + 1);
}

Vec3 CatmullRomPath::Evaluate(float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    if (t <= 0) return points_.front();
    if (t >= 1) return points_.back();
    if (length_ <= 0) return points_.front();
    float target = t * length_;
    auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    // At least 1, because the entry before it is read too.
    size_t i = static_cast<size_t>(std::max<long>(1, it - cumulative_.begin()));
    float a = cumulative_[i - 1], b = cumulative_[i];
    float f = b > a ? (target - a) / (b - a) : 0;
    size_t sample = i - 1; // samples before this one
    // At resolution 10, sample 13 lies in segment 1, 3 samples in; with f at 0.5 that gives u =
    // 0.35.
    size_t k = sample / static_cast<size_t>(resolution_);
    float u =
        (static_cast<float>(sample % static_cast<size_t>(resolution_)) + f) / static_cast<float>(resolution_);
    return Segment(k, u);
}

} // namespace engine
