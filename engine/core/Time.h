#pragma once
// Frame clock. Game time = real time x time scale. The runtime advances it once per frame; the
// headless driver feeds it a fixed step, so tests never depend on the wall clock.
namespace engine {

class Time {
public:
    static float Delta() { return delta_; }
    static float RealDelta() { return realDelta_; }
    static double Now() { return now_; }
    static double RealNow() { return realNow_; }
    static float Scale() { return scale_; }
    static void SetScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
    static long FrameCount() { return frameCount_; }

private:
    friend class Runtime;
    static void Advance(double realSeconds);
    static void Reset();

    static inline float delta_ = 0;
    static inline float realDelta_ = 0;
    static inline double now_ = 0;
    static inline double realNow_ = 0;
    static inline float scale_ = 1;
    static inline long frameCount_ = 0;
};

} // namespace engine
