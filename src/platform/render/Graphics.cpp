#include "platform/render/Graphics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"

namespace mt {

Graphics::Graphics(Engine& engine, std::unique_ptr<RenderBackend> backend) : _engine(engine), _backend(std::move(backend)) {
    _hook = _engine.AddHook(FrameStage::Render, [this] { Render(); });
}

Graphics::~Graphics() { _engine.RemoveHook(_hook); }

void Graphics::Render() {
    _builder.Build(_frame);
    _backend->Submit(_frame);
}

}  // namespace mt
