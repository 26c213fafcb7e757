/*
 * Maps source numbers to OpenAL sources and clips to OpenAL buffers. Open makes the context
 * current before the constructor generates the one-shot pool, and the AL calls after it rely on
 * that context. A play looks up the source, gets or uploads the clip's buffer, attaches it and
 * starts a voice. Main voices belong to their slot, while pool voices carry an owner number so
 * that stopping or changing the volume of a source reaches its one-shots too.
 */
#include "platform/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace mt {
namespace {

// Upper limit on one-shots sounding at once across all sources together. With all 16 busy, the
// next one takes over a voice.
constexpr int kOneShotVoices = 16;

#ifdef __EMSCRIPTEN__
// Browsers keep a page's audio suspended until the player touches it. Every touch, click or key
// while it is still suspended asks it to resume, so a refused first attempt is retried.
EM_JS(void, mt_listen_for_gestures, (), {
    if (typeof document === "undefined") return;
    var resume = function() {
        if (typeof AL === "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var ctx = AL.contexts[id];
            if (ctx && ctx.audioCtx && ctx.audioCtx.state === "suspended") ctx.audioCtx.resume();
        }
    };
    Module["mtResumeAudio"] = resume;
    ["touchend", "mouseup", "pointerup", "click", "keydown"].forEach(function(name) {
        // The true asks for the capture phase, so a handler on a page element that stops the event
        // from bubbling does not hide the gesture.
        document.addEventListener(name, resume, true);
    });
});

EM_JS(void, mt_resume_audio, (), {
    if (Module["mtResumeAudio"]) Module["mtResumeAudio"]();
});
#endif

}  // namespace

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Covers both a context that was not created and one that could not be made current. The
    // context has to go before the device, since a device with a live context cannot be closed.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Error("OpenAL: the sound device opened but no context could be made current");
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    mt_listen_for_gestures();
#endif
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(device, context));
}

// Needs the context to be current already, because it generates the pool's AL sources here.
OpenALAudioDevice::OpenALAudioDevice(void* device, void* context) : _device(device), _context(context) {
    _sources.reserve(16);
    _buffers.reserve(32);
    _oneShots.reserve(kOneShotVoices);
    for (int i = 0; i < kOneShotVoices; ++i) {
        ALuint al = 0;
        alGenSources(1, &al);
        if (alGetError() != AL_NO_ERROR) break;  // fewer voices on a device with a small limit
        // Relative to the listener at the default position of zero, the voice sits on the
        // listener, so mono clips are neither panned nor faded by distance.
        alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
        _oneShots.push_back({al, 0, 1, 0});
    }
    const char* renderer = alGetString(AL_RENDERER);
    Log::Debug(std::string("OpenAL sound on ") + (renderer ? renderer : "an unnamed device"));
}

// Sources go before buffers, because a buffer still attached to a source cannot be deleted. The
// context is then released and destroyed before its device is closed.
OpenALAudioDevice::~OpenALAudioDevice() {
    for (const Source& s : _sources)
        if (s.al) alDeleteSources(1, &s.al);
    for (const OneShot& v : _oneShots) alDeleteSources(1, &v.al);
    for (const Buffer& b : _buffers) alDeleteBuffers(1, &b.al);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

// Reading the error also clears it, so it is read even after one has been reported; otherwise an
// old error would be blamed on a later call.
void OpenALAudioDevice::CheckError(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR || _errorReported) return;
    _errorReported = true;  // one line, not one per sound
    Log::Error(std::string("OpenAL: ") + what + " failed with error " + std::to_string(error));
}

// Numbers are the slot index plus one, which leaves 0 for none. Gives null for 0, a number past
// the end or a freed slot. The pointer holds only until _sources grows.
OpenALAudioDevice::Source* OpenALAudioDevice::Find(AudioSourceId source) {
    if (source == 0 || source > _sources.size() || _sources[source - 1].al == 0) return nullptr;
    return &_sources[source - 1];
}

const OpenALAudioDevice::Source* OpenALAudioDevice::Find(AudioSourceId source) const {
    return const_cast<OpenALAudioDevice*>(this)->Find(source);
}

AudioSourceId OpenALAudioDevice::CreateSource() {
    ALuint al = 0;
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR || al == 0) {
        CheckError("creating a source");
        return 0;
    }
    alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
    // Takes the first free slot before growing, so existing numbers never shift. With sources 1, 2
    // and 3, destroying 2 makes the next source 2 again.
    for (size_t i = 0; i < _sources.size(); ++i) {
        if (_sources[i].al == 0) {
            _sources[i] = {al, 1};
            return static_cast<AudioSourceId>(i + 1);
        }
    }
    _sources.push_back({al, 1});
    return static_cast<AudioSourceId>(_sources.size());
}

void OpenALAudioDevice::DestroySource(AudioSourceId source) {
    Source* s = Find(source);
    if (!s) return;
    // Must come before the slot is freed: Stop finds the source by number and clears its
    // one-shots' owner, so a later source given the same number does not inherit them.
    Stop(source);
    alDeleteSources(1, &s->al);
    s->al = 0;
    CheckError("deleting a source");
}

// Uploads a clip on its first play and returns the same buffer for later ones, matched by clip id.
// Returns 0 when the upload fails, and the callers then play nothing.
unsigned OpenALAudioDevice::BufferFor(const AudioClip& clip) {
    for (const Buffer& b : _buffers)
        if (b.clip == clip.id()) return b.al;
    ALuint al = 0;
    alGenBuffers(1, &al);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: 1000 stereo frames are 2000 samples, or 4000 bytes. OpenAL copies the
    // data.
    alBufferData(al, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)),
                 clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &al);
        Log::Error("OpenAL: clip '" + clip.name() + "' could not be loaded into a sound buffer");
        return 0;
    }
    _buffers.push_back({clip.id(), al});
    return al;
}

void OpenALAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float volume, bool loop) {
    Source* s = Find(source);
    if (!s) return;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    s->volume = volume;
    // The buffer of a playing source cannot be changed, so the voice is stopped first. This also
    // makes a replay start from the beginning.
    alSourceStop(s->al);
    alSourcei(s->al, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s->al, AL_GAIN, volume);
    alSourcePlay(s->al);
    CheckError("playing a clip");
}

void OpenALAudioDevice::Stop(AudioSourceId source) {
    Source* s = Find(source);
    if (!s) return;
    alSourceStop(s->al);
    for (OneShot& v : _oneShots) {
        if (v.owner != source) continue;
        alSourceStop(v.al);
        // Without an owner, the voice no longer follows this source's volume changes.
        v.owner = 0;
    }
    CheckError("stopping a source");
}

// Returns the first voice that is not playing, else the one with the lowest play count. The pool
// must not be empty, which PlayOneShot checks beforehand.
OpenALAudioDevice::OneShot& OpenALAudioDevice::FreeOneShot() {
    OneShot* oldest = &_oneShots.front();
    for (OneShot& v : _oneShots) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.al, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return v;
        if (v.started < oldest->started) oldest = &v;
    }
    return *oldest;  // every voice busy: the one that has sounded longest gives way
}

void OpenALAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float volumeScale) {
    const Source* s = Find(source);
    if (!s || _oneShots.empty()) return;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return;
    OneShot& v = FreeOneShot();
    alSourceStop(v.al);
    alSourcei(v.al, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v.al, AL_LOOPING, AL_FALSE);
    // A source at 0.5 playing at scale 0.8 gives a gain of 0.4. The scale is stored below so
    // SetVolume can work out the product again.
    alSourcef(v.al, AL_GAIN, s->volume * volumeScale);
    alSourcePlay(v.al);
    // The owner stays set after the sound ends by itself, until the voice is reused or the source
    // is stopped.
    v.owner = source;
    v.scale = volumeScale;
    v.started = ++_playCount;
    CheckError("playing a one-shot");
}

void OpenALAudioDevice::SetVolume(AudioSourceId source, float volume) {
    Source* s = Find(source);
    if (!s) return;
    s->volume = volume;
    alSourcef(s->al, AL_GAIN, volume);
    for (const OneShot& v : _oneShots)
        if (v.owner == source) alSourcef(v.al, AL_GAIN, volume * v.scale);
}

// Changes the main voice only; one-shots never loop.
void OpenALAudioDevice::SetLoop(AudioSourceId source, bool loop) {
    if (Source* s = Find(source)) alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALAudioDevice::IsPlaying(AudioSourceId source) const {
    const Source* s = Find(source);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s->al, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// Does nothing for a clip that was never uploaded. Otherwise both main voices and pool voices are
// checked, since either may still hold the buffer after their sound has ended.
void OpenALAudioDevice::ForgetClip(const AudioClip& clip) {
    const auto it = std::find_if(_buffers.begin(), _buffers.end(), [&](const Buffer& b) { return b.clip == clip.id(); });
    if (it == _buffers.end()) return;
    // A buffer still attached to a source cannot be deleted: detach it everywhere first.
    auto detach = [buffer = static_cast<ALint>(it->al)](ALuint al) {
        ALint attached = 0;
        alGetSourcei(al, AL_BUFFER, &attached);
        if (attached != buffer) return;
        alSourceStop(al);
        alSourcei(al, AL_BUFFER, 0);
    };
    for (const Source& s : _sources)
        if (s.al) detach(s.al);
    for (const OneShot& v : _oneShots) detach(v.al);
    alDeleteBuffers(1, &it->al);
    // Comes after the delete, which still reads the buffer name through the iterator.
    _buffers.erase(it);
    CheckError("releasing a clip");
}

void OpenALAudioDevice::Resume() {
#ifdef __EMSCRIPTEN__
    mt_resume_audio();
#endif
}

}  // namespace mt
