#pragma once
// What the screen tests share: the levels the build ships and the shapes of real screens.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ui_test {

inline const std::string kSource = MT_SOURCE_DIR;

// The screens the board must fit: phones and tablets, portrait and landscape.
inline const int kFitScreens[][2] = {{1080, 1920}, {1170, 2532}, {960, 1704}, {1920, 1080}, {1536, 2048}, {2048, 1536},
                                     {2532, 1170}, {390, 844},   {844, 390},  {320, 568},   {768, 1024}};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every level the build's scene list ships, in play order, so levels added later are covered too.
inline std::vector<std::string> ShippedLevels() {
    std::vector<std::string> out;
    const nlohmann::json build = nlohmann::json::parse(ReadFile(kSource + "/assets/build.json"), nullptr, false);
    if (build.is_discarded() || !build.contains("scenes")) return out;
    for (const auto& name : build["scenes"])
        if (name.is_string() && name.get<std::string>() != "boot") out.push_back(name.get<std::string>());
    return out;
}

}  // namespace ui_test
