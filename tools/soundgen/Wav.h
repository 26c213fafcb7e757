#pragma once
// Writes a mono 16-bit PCM WAV file.
#include <string>
#include <vector>

namespace soundgen {

// False (and a message on stderr) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
