#pragma once
// The world camera's pinch zoom: two touches spread apart zoom in, pinched together zoom out,
// between the scene's limits.
#include "engine/core/Component.h"

class World_Camera : public engine::Component {
public:
    float zoomSpeed = 0;
    float zoomMax = 5;
    float zoomMin = 2;
    int touchCount = 0;
    float oldTouchDistance = 0;

    void Update() override;
    void GetTouchZoom();
    void SetZoom(float zoomValue);
};
