#include "audio/SFXSet.h"

#include "platform/audio/AudioSource.h"

void SFXSet::Play(mt::AudioSource& source) {
    source.SetPlayOnAwake(false);
    if (clips.empty()) return;
    // An index out of range (a set edited while in play) starts over rather than reading past the end.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(clips.size())) currentIndex = 0;
    source.PlayOneShot(clips[static_cast<size_t>(currentIndex)]);
    ++currentIndex;
    if (currentIndex > static_cast<int>(clips.size()) - 1) currentIndex = 0;
}
