/*
 * Hands text to the browser page through small JavaScript bridges when built with Emscripten, and
 * falls back to plain results elsewhere. The platform is chosen at compile time inside each
 * method, so callers use the same four calls everywhere and learn from a false return that a copy
 * or download did not happen.
 */
#include "platform/device/Sharing.h"

#include "platform/core/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <cstdlib>

// The page's helpers (web/page.js) do the browser's part; a page without them does nothing.
EM_JS(char*, mt_page_link, (const char* fragment), {
    const link = location.origin + location.pathname + '#' + UTF8ToString(fragment);
    const size = lengthBytesUTF8(link) + 1;
    const out = _malloc(size);
    stringToUTF8(link, out, size);
    return out;
});
// A page without the helper object gives 0, which CopyText reports as false.
EM_JS(int, mt_page_copy, (const char* text), {
    return window.mergeTrailPage && window.mergeTrailPage.copy(UTF8ToString(text)) ? 1 : 0;
});
EM_JS(int, mt_page_download, (const char* name, const char* text), {
    return window.mergeTrailPage && window.mergeTrailPage.download(UTF8ToString(name), UTF8ToString(text)) ? 1 : 0;
});
EM_JS(void, mt_page_notice, (const char* text), {
    if (window.mergeTrailPage) window.mergeTrailPage.notice(UTF8ToString(text));
});
#endif

namespace mt {

std::string Sharing::LinkTo(const std::string& fragment) {
#if defined(__EMSCRIPTEN__)
    // The bridge allocates this string with malloc and the caller owns it, so it is copied before
    // being freed.
    char* link = mt_page_link(fragment.c_str());
    std::string out = link;
    std::free(link);
    return out;
#else
    return "#" + fragment;
#endif
}

bool Sharing::CopyText(const std::string& text) {
#if defined(__EMSCRIPTEN__)
    return mt_page_copy(text.c_str()) != 0;
#else
    (void)text;
    return false;
#endif
}

bool Sharing::DownloadFile(const std::string& fileName, const std::string& text) {
#if defined(__EMSCRIPTEN__)
    return mt_page_download(fileName.c_str(), text.c_str()) != 0;
#else
    (void)fileName;
    (void)text;
    return false;
#endif
}

void Sharing::ShowNotice(const std::string& text) {
#if defined(__EMSCRIPTEN__)
    mt_page_notice(text.c_str());
#endif
    // Runs in both builds, so a notice is logged even when the page shows it.
    Log::Info(text);
}

}  // namespace mt
