#pragma once
// Draws the scene at the engine's render stage through one backend (GL, or null when
// headless). The app creates one after the engine and keeps it for the engine's life.
#include <memory>

#include "platform/render/FrameBuilder.h"
#include "platform/render/RenderBackend.h"

namespace mt {

class Engine;

class Graphics {
public:
    // everyFrame off leaves drawing to explicit Render calls (pictures of chosen moments).
    Graphics(Engine& engine, std::unique_ptr<RenderBackend> backend, bool everyFrame = true);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Builds and submits a frame now (the render stage calls this every frame).
    void Render();

    RenderBackend& backend() { return *_backend; }
    const FrameData& lastFrame() const { return _frame; }
    const FrameStats& lastStats() const { return _frame.stats; }

private:
    Engine& _engine;
    std::unique_ptr<RenderBackend> _backend;
    FrameBuilder _builder;
    FrameData _frame;
    int _hook = -1;  // the engine's render-stage hook
};

}  // namespace mt
