#pragma once
// The record shared by every run.
struct CommonData {
    // The tutorial has been closed once; until then the world map opens it.
    bool isViewTutorial = false;

    template <class V> void Visit(V& v) { v("isViewTutorial", isViewTutorial); }
};
