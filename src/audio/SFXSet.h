#pragma once
// A named run of clips played one after another, starting over after the last.
#include <memory>
#include <string>
#include <vector>

#include "audio/ISoundData.h"
#include "platform/audio/AudioClip.h"

namespace mt {
class AudioSource;
}

class SFXSet : public ISoundData {
public:
    SFXSet() = default;
    SFXSet(std::string name, std::vector<std::shared_ptr<mt::AudioClip>> setClips)
        : setName(std::move(name)), clips(std::move(setClips)) {}

    const std::string& DataName() const override { return setName; }

    // Plays the clip at currentIndex as a one-shot and moves on to the next, back to the first
    // after the last. A set without clips plays nothing.
    void Play(mt::AudioSource& source);
    void Reset() { currentIndex = 0; }

    std::string setName;
    std::vector<std::shared_ptr<mt::AudioClip>> clips;
    int currentIndex = 0;  // not part of the scene: 0 at start
};
