/*
 * Reads tunes written as note lists, synthesises them into mono samples and encodes those as MP3
 * with LAME. parseTune runs each voice through parseNotes just to check it and keeps the text;
 * renderTune parses the same text again and ignores errors. A Tune should therefore pass parseTune
 * before it is rendered, which also ensures the tempo that parseNotes divides by is above zero.
 */
#include "tools/content/Music.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

namespace vorlan::content {
namespace {

struct Note {
    double frequency = 0;  // 0: rest
    double seconds = 0;
};

bool parseNotes(const std::string& line, int tempo, std::vector<Note>& out, std::string& error) {
    std::istringstream in(line);
    std::string token;
    // A whole note is four quarters of 60 / tempo seconds. At tempo 100 it lasts 2.4 s, so "G4/8."
    // lasts 2.4 / 8 * 1.5 = 0.45 s.
    const double whole = 240.0 / tempo;
    while (in >> token) {
        auto slash = token.find('/');
        if (slash == std::string::npos) {
            error = "note without length: " + token;
            return false;
        }
        std::string pitch = token.substr(0, slash);
        std::string length = token.substr(slash + 1);
        bool dotted = !length.empty() && length.back() == '.';
        if (dotted) length.pop_back();
        // atoi gives 0 for an empty or non-numeric length, which the check below refuses before it
        // could be a divisor.
        int fraction = std::atoi(length.c_str());
        double frequency = noteFrequency(pitch);
        if (fraction <= 0 || frequency < 0) {
            error = "malformed note: " + token;
            return false;
        }
        double seconds = whole / fraction * (dotted ? 1.5 : 1.0);
        out.push_back({frequency, seconds});
    }
    return true;
}

float waveSample(const std::string& wave, double phase) {
    // Only the fraction of the phase counts, so a wave repeats once per unit: phase 2.25 reads the
    // same point as 0.25.
    double p = phase - std::floor(phase);
    if (wave == "sine") return static_cast<float>(std::sin(2 * std::numbers::pi * p));
    if (wave == "square") return p < 0.5 ? 0.6f : -0.6f;
    if (wave == "pluck") {
        return static_cast<float>(std::sin(2 * std::numbers::pi * p) +
                                  0.3 * std::sin(4 * std::numbers::pi * p));
    }
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);  // triangle
}

// A soft attack and a release so that notes don't click; plucked notes decay.
float envelope(const std::string& wave, double t, double length) {
    // The release takes at most a third of the note, so short notes keep some body: a note of 0.12
    // s fades over its last 0.04 s instead of 0.08 s.
    const double attack = 0.01, release = std::min(0.08, length / 3);
    double e = 1;
    if (t < attack) e = t / attack;
    if (t > length - release) e = std::max(0.0, (length - t) / release);
    if (wave == "pluck") e *= std::exp(-3.0 * t);
    return static_cast<float>(e);
}

}  // namespace

double noteFrequency(const std::string& pitch) {
    if (pitch == "R" || pitch == "r") return 0;
    if (pitch.size() < 2) return -1;
    // Semitones above C, indexed by letter - 'A'. The octave number changes at C, which is why A
    // and B have the highest steps.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pitch[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = steps[letter - 'A'];
    std::size_t i = 1;
    if (pitch[i] == '#') {
        ++semitone;
        ++i;
    } else if (pitch[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain. The length is compared first, so "C#" is refused before the
    // character past its end is examined.
    if (i + 1 != pitch.size() || !std::isdigit(static_cast<unsigned char>(pitch[i]))) return -1;
    int octave = pitch[i] - '0';
    // MIDI numbering, where A4 is 12 * 5 + 9 = 69 and gives 440 Hz. A flat may cross the octave:
    // "Cb4" is 60 - 1 = 59, the same as "B3".
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parseTune(const Json::Value& doc, Tune& tune, std::string& error) {
    if (!doc.isObject() || !doc["voices"].isArray()) {
        error = "a tune needs \"voices\"";
        return false;
    }
    tune.tempo = doc.get("tempo", 100).asInt();
    if (tune.tempo <= 0 || tune.tempo > 400) {
        error = "tempo out of range";
        return false;
    }
    tune.voices.clear();
    for (const auto& v : doc["voices"]) {
        Tune::Voice voice;
        voice.wave = v.get("wave", "triangle").asString();
        voice.volume = v.get("volume", 0.25).asFloat();
        voice.notes = v.get("notes", "").asString();
        std::vector<Note> check;
        if (!parseNotes(voice.notes, tune.tempo, check, error)) return false;
        tune.voices.push_back(voice);
    }
    return true;
}

std::vector<std::int16_t> renderTune(const Tune& tune) {
    std::vector<float> mix;
    for (const auto& voice : tune.voices) {
        std::vector<Note> notes;
        std::string ignored;
        parseNotes(voice.notes, tune.tempo, notes, ignored);
        // Each voice starts again at sample 0, so voices sound together and the longest sets the
        // length of the mix. Rests add silence but still move the position on.
        std::size_t at = 0;
        for (const auto& note : notes) {
            // Lengths are cut to whole samples: a quarter at tempo 120 lasts 0.5 s, or 11025
            // samples.
            auto count = static_cast<std::size_t>(note.seconds * kSampleRate);
            if (mix.size() < at + count) mix.resize(at + count, 0.0f);
            if (note.frequency > 0) {
                for (std::size_t s = 0; s < count; ++s) {
                    double t = static_cast<double>(s) / kSampleRate;
                    mix[at + s] += voice.volume * envelope(voice.wave, t, note.seconds) *
                                   waveSample(voice.wave, note.frequency * t);
                }
            }
            at += count;
        }
    }
    std::vector<std::int16_t> out(mix.size());
    // Loud voices can add up beyond 1, so the sum is clamped before scaling; 32000 then fits into
    // 16 bits.
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32000.0f); });
    return out;
}

std::vector<unsigned char> encodeMp3(const std::vector<std::int16_t>& samples) {
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), 48);
    lame_set_quality(lame.get(), 5);
    if (lame_init_params(lame.get()) < 0) return {};
    // LAME's worst case for the output is 1.25 times the samples plus 7200 bytes: 22050 samples
    // reserve 27562 + 7200 = 34762 bytes.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200);
    std::vector<std::int16_t> copy = samples;  // the encoder's input is not const
    // The input is mono, so the same buffer is passed for both channels.
    int n = lame_encode_buffer(lame.get(), copy.data(), copy.data(), static_cast<int>(copy.size()),
                               out.data(), static_cast<int>(out.size()));
    if (n < 0) return {};
    // The encoder holds back samples until a frame is full; flushing writes the rest after the n
    // bytes already there. Without it the end of the tune would be lost.
    int tail = lame_encode_flush(lame.get(), out.data() + n, static_cast<int>(out.size()) - n);
    if (tail < 0) return {};
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace vorlan::content
