#pragma once

#include "delivery/Build/DescriptionReader.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace Courier
{

enum class Waveform
{
    Sine,
    Square,
    Triangle,
    Sawtooth,
    Noise,
};

// One note: a frequency (gliding linearly to toFrequency over the note), when it starts and
// how long it lasts in seconds, its volume (0 to 1), waveform and linear attack and release.
struct ToneNote
{
    double frequency = 440;
    double toFrequency = 440;
    double start = 0;
    double duration = 0;
    double volume = 0.5;
    Waveform wave = Waveform::Sine;
    double attack = 0;
    double release = 0;
};

// A generated sound: mono notes mixed at a sample rate, one pass of `length` seconds played
// `repeat` times.
//
// Description (a "<path>.tone.json" file):
//   {"rate": 22050, "volume": 0.9, "length": 0.25, "repeat": 1,
//    "notes": [{"note": "A5", "start": 0, "duration": 0.12, "volume": 0.6, "wave": "sine",
//               "attack": 0.005, "release": 0.06, "to": "A6"}],
//    "tracks": [{"melody": "C5 E5 G5:2 - C6", "beat": 0.25, "start": 0, "hold": 0.9,
//                "volume": 0.3, "wave": "square", "attack": 0.01, "release": 0.05}]}
// A note is a name ("A4" is 440 Hz, "C#5", "Eb3") or a frequency in Hz; "to" glides to
// another. A track's melody is a list of notes and rests ("-"), each one beat long or
// ":BEATS" long ("|" between bars is only for the reader); each sounds for "hold" of its
// length. Waves: sine, square, triangle, sawtooth, noise. "length" defaults to the end of
// the last note, and what lies past it is cut. Rates are 8000 to 48000 Hz; the whole sound
// lasts at most 60 s; at most 4096 notes lasting 600 s together.
struct ToneDescription
{
    static constexpr int MinRate = 8000;
    static constexpr int MaxRate = 48000;
    static constexpr double MaxSeconds = 60;
    static constexpr std::size_t MaxNotes = 4096;
    static constexpr double MaxNoteSeconds = 600;

    int rate = 22050;
    double volume = 1;
    double length = 0;
    int repeat = 1;
    std::vector<ToneNote> notes;

    // Reads and checks a description; throws CourierException naming the asset and the fault.
    static ToneDescription Read(const nlohmann::json& description, const DescriptionReader& reader);

    // The frequency of a note name of equal temperament ("A4" 440 Hz); empty when the text is
    // not a note name of octaves 0 to 9.
    static std::optional<double> NoteFrequency(std::string_view name);
};

} // namespace Courier
