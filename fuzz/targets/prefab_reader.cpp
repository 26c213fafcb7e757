// Any bytes as a model prefab file: refused with one message naming the file, or read into a
// prefab whose node tree is whole (every parent before its child, every path unique).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "content/ModelPrefab.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto prefab = ModelPrefab::Parse(text, "fuzz.json", error);
    if (!prefab) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
        for (const char c : error)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
        return 0;
    }
    const auto& nodes = prefab->nodes();
    if (nodes.empty() || nodes.size() > static_cast<size_t>(ModelPrefab::kMaxNodes)) std::abort();
    if (prefab->triangles() > ModelPrefab::kMaxTriangles) std::abort();
    std::set<std::string> paths;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0 && (nodes[i].parent < 0 || static_cast<size_t>(nodes[i].parent) >= i)) std::abort();
        if (!paths.insert(nodes[i].path).second) std::abort();
        if (prefab->NodeAt(nodes[i].path) != static_cast<int>(i)) std::abort();
    }
    return 0;
}
