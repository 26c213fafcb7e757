/*
 * Pairs a name with a shared clip; DataName lets SoundExt::GetDataWithName find the entry. The
 * clip is null in a default-built entry, so PlaySound tests it first.
 */
#pragma once
// One named sound effect.
#include <memory>
#include <string>

#include "audio/ISoundData.h"
#include "platform/audio/AudioClip.h"

class SFXEntry : public ISoundData {
public:
    SFXEntry() = default;
    SFXEntry(std::string name, std::shared_ptr<mt::AudioClip> sound) : soundName(std::move(name)), clip(std::move(sound)) {}

    const std::string& DataName() const override { return soundName; }
    const std::shared_ptr<mt::AudioClip>& Clip() const { return clip; }

    std::string soundName;
    std::shared_ptr<mt::AudioClip> clip;
};
