#pragma once
// Where a built frame goes: the GL backend draws it, the null backend only keeps its figures.
#include "platform/render/FrameData.h"

namespace mt {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual void Submit(const FrameData& frame) = 0;
};

}  // namespace mt
