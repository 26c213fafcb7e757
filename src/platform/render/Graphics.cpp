/*
 * Refills one reused frame from the scene and hands it to the backend, driven by the engine's
 * render hook or by direct calls.
 */
#include "platform/render/Graphics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"

namespace mt {

Graphics::Graphics(Engine& engine, std::unique_ptr<RenderBackend> backend, bool everyFrame)
    : _engine(engine), _backend(std::move(backend)) {
    if (everyFrame) _hook = _engine.AddHook(FrameStage::Render, [this] { Render(); });
}

Graphics::~Graphics() {
    // The hook captures this object, so it must not outlive it.
    if (_hook >= 0) _engine.RemoveHook(_hook);
}

void Graphics::Render() {
    _builder.Build(_frame);
    _backend->Submit(_frame);
}

}  // namespace mt
