/*
 * Simulates playback from timestamps instead of sound. Each play stores a start time and the
 * clip's length, and whether a voice is sounding is worked out from the clock when asked. Play,
 * PlayOneShot and Stop also append an event, while creating, destroying and changing volume or
 * loop only alter the source's state. Calls with an unknown or destroyed source number leave no
 * event.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"

namespace mt {
namespace {

// Without an engine the clock stands at 0, so a started voice of any positive length counts as
// sounding until it is stopped.
double Now() {
    const Engine* e = Engine::TryGet();
    return e ? e->time() : 0.0;
}

}  // namespace

RecordingAudioDevice::RecordingAudioDevice() {
    _sources.reserve(16);
    _events.reserve(1024);
}

AudioSourceId RecordingAudioDevice::CreateSource() {
    Source fresh;
    fresh.live = true;
    fresh.oneShots.reserve(16);
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (!_sources[i].live) {
            // Replacing the whole slot resets volume, loop and voices, so nothing carries over
            // from the source that had this number before.
            _sources[i] = std::move(fresh);
            return static_cast<AudioSourceId>(i + 1);
        }
    }
    _sources.push_back(std::move(fresh));
    return static_cast<AudioSourceId>(_sources.size());
}

// Null for 0, a number past the end or a destroyed source. The pointer holds only until _sources
// grows.
RecordingAudioDevice::Source* RecordingAudioDevice::Find(AudioSourceId source) {
    if (source == 0 || source > _sources.size() || !_sources[source - 1].live) return nullptr;
    return &_sources[source - 1];
}

const RecordingAudioDevice::Source* RecordingAudioDevice::Find(AudioSourceId source) const {
    return const_cast<RecordingAudioDevice*>(this)->Find(source);
}

void RecordingAudioDevice::DestroySource(AudioSourceId source) {
    if (Source* s = Find(source)) {
        s->live = false;
        s->hasMain = false;
        s->oneShots.clear();
    }
}

// Copies the clip's name, so an event stays readable after the clip is gone. A null clip, as Stop
// passes, gives an empty name.
void RecordingAudioDevice::Record(AudioEventKind kind, AudioSourceId source, const AudioClip* clip, float volume,
                                  bool loop) {
    _events.push_back({kind, source, clip ? clip->name() : std::string(), Now(), volume, loop});
}

void RecordingAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) {
    Source* s = Find(source);
    if (!s) return;
    s->volume = volume;
    s->loop = loop;
    s->hasMain = true;
    s->main = {Now(), clip.length(), loop};
    Record(AudioEventKind::Play, source, &clip, volume, loop);
}

void RecordingAudioDevice::Stop(AudioSourceId source) {
    Source* s = Find(source);
    if (!s) return;
    s->hasMain = false;
    s->oneShots.clear();
    // Recorded even if nothing was sounding, with the source's last volume and loop.
    Record(AudioEventKind::Stop, source, nullptr, s->volume, s->loop);
}

void RecordingAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float volumeScale) {
    Source* s = Find(source);
    if (!s) return;
    const double now = Now();
    // Finished one-shots make room, so the list stays as long as what overlaps.
    std::erase_if(s->oneShots, [now](const Voice& v) { return !Sounding(v, now); });
    s->oneShots.push_back({now, clip.length(), false});
    // The volume is the product at this moment; a later SetVolume does not change the event.
    Record(AudioEventKind::OneShot, source, &clip, s->volume * volumeScale, false);
}

void RecordingAudioDevice::SetVolume(AudioSourceId source, float volume) {
    if (Source* s = Find(source)) s->volume = volume;
}

void RecordingAudioDevice::SetLoop(AudioSourceId source, bool loop) {
    if (Source* s = Find(source)) {
        s->loop = loop;
        s->main.loop = loop;
    }
}

bool RecordingAudioDevice::Sounding(const Voice& v, double now) {
    return v.loop || now - v.start < static_cast<double>(v.length);
}

bool RecordingAudioDevice::IsPlaying(AudioSourceId source) const {
    const Source* s = Find(source);
    return s && s->hasMain && Sounding(s->main, Now());
}

int RecordingAudioDevice::SoundingCount() const {
    // Read once, so every voice is judged at the same moment.
    const double now = Now();
    int n = 0;
    for (const Source& s : _sources) {
        if (!s.live) continue;
        if (s.hasMain && Sounding(s.main, now)) ++n;
        n += static_cast<int>(std::count_if(s.oneShots.begin(), s.oneShots.end(),
                                            [now](const Voice& v) { return Sounding(v, now); }));
    }
    return n;
}

int RecordingAudioDevice::liveSources() const {
    return static_cast<int>(std::count_if(_sources.begin(), _sources.end(), [](const Source& s) { return s.live; }));
}

}  // namespace mt
