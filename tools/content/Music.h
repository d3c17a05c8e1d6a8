#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

namespace vorlan::content {

// A tune written as note lists: a tempo and a few voices, each a waveform, a loudness and a line of
// notes such as "E4/4 G4/8. R/8 C5/2" (pitch and octave or R for a rest, then the note's fraction of a
// whole, a dot adding half again).
struct Tune {
    int tempo = 100;  // quarter notes a minute
    struct Voice {
        std::string wave = "triangle";  // sine, triangle, square, pluck
        float volume = 0.25f;
        std::string notes;
    };
    std::vector<Voice> voices;
};

inline constexpr int kSampleRate = 22050;

// Reads a tune; false with a reason when a key or a note is malformed.
bool parseTune(const Json::Value& doc, Tune& tune, std::string& error);

// Frequency of a pitch such as "A4" or "C#5" in hertz; 0 for a rest, negative when malformed.
double noteFrequency(const std::string& pitch);

// Mono samples of the whole tune at kSampleRate, mixed and kept within range.
std::vector<std::int16_t> renderTune(const Tune& tune);

// MP3 bytes of the samples.
std::vector<unsigned char> encodeMp3(const std::vector<std::int16_t>& samples);

}  // namespace vorlan::content
