#pragma once
// The backend of headless runs: builds nothing on a GPU, keeps the figures of the last frame.
#include "platform/render/RenderBackend.h"

namespace mt {

class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void Submit(const FrameData& frame) override {
        last = frame.stats;
        ++framesSubmitted;
    }
    FrameStats last;
    int framesSubmitted = 0;
};

}  // namespace mt
