#pragma once
// Handing text to the player outside the game: a link to this page with a fragment, the
// clipboard, a file to download, a short notice. The page does them; elsewhere there is no page,
// so the link is the fragment alone, nothing is copied or downloaded (each says so by returning
// false) and a notice goes to the log.
#include <string>

namespace mt {

class Sharing {
public:
    // The page's own address, without its query or fragment, then "#fragment".
    static std::string LinkTo(const std::string& fragment);
    static bool CopyText(const std::string& text);
    static bool DownloadFile(const std::string& fileName, const std::string& text);
    static void ShowNotice(const std::string& text);
};

}  // namespace mt
