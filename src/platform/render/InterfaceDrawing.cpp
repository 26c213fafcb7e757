/*
 * Holds one process-wide, non-owning pointer through which the renderer reaches the interface.
 */
#include "platform/render/InterfaceDrawing.h"

namespace mt {
namespace {
InterfaceDrawing* g_drawing = nullptr;
}

void InterfaceDrawing::Use(InterfaceDrawing* drawing) { g_drawing = drawing; }
InterfaceDrawing* InterfaceDrawing::current() { return g_drawing; }

}  // namespace mt
