/*
 * Turns the JSON of a generated sound into one flat list of notes, each with its own start,
 * duration, pitch and voice. Entries of "notes" give these values directly, while ReadTrack works
 * them out from a melody text with a running clock; both add to the same list, so the two can be
 * combined. Read checks the totals once the list is complete, then takes the sound's length from
 * the latest note end unless the description sets it. Pitches may be numbers or note names, which
 * NoteFrequency converts.
 */
#include "delivery/Build/ToneDescription.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <sstream>

namespace Courier
{

namespace
{
// These limits hold for note names too: E0, at about 20.6, is accepted, while C0, at about 16.4,
// is refused.
constexpr double MinFrequency = 20;
constexpr double MaxFrequency = 20000;
constexpr std::size_t MaxMelodyLength = 16384;

Waveform ReadWave(const nlohmann::json& node, const DescriptionReader& reader)
{
    static const std::map<std::string, Waveform> waves{{"sine", Waveform::Sine},
                                                       {"square", Waveform::Square},
                                                       {"triangle", Waveform::Triangle},
                                                       {"sawtooth", Waveform::Sawtooth},
                                                       {"noise", Waveform::Noise}};
    // Names must match exactly, in lower case; a missing "wave" means a sine.
    auto name = reader.String(node, "wave", 16, "sine");
    auto found = waves.find(name);
    if (found == waves.end())
    {
        reader.Fail(fmt::format("unknown wave \"{}\"", name));
    }
    return found->second;
}

double Frequency(const nlohmann::json& value, const DescriptionReader& reader, const char* key)
{
    // Any value that is not a string goes to Bounded as a number. A well-formed name whose pitch
    // is out of range gets the same refusal as a misspelt one.
    if (value.is_string())
    {
        auto frequency = ToneDescription::NoteFrequency(value.get<std::string>());
        if (!frequency || *frequency < MinFrequency || *frequency > MaxFrequency)
        {
            reader.Fail(fmt::format("\"{}\" is not a note name such as \"A4\" or \"C#5\"", key));
        }
        return *frequency;
    }
    return reader.Bounded(value, MinFrequency, MaxFrequency, fmt::format("\"{}\"", key));
}

// The sound of a note: volume, wave and envelope, shared by a track's notes.
ToneNote ReadVoice(const nlohmann::json& node, const DescriptionReader& reader)
{
    // Frequencies, start and duration are left for the caller to set.
    ToneNote voice;
    voice.volume = reader.Number(node, "volume", 0, 1, 0.5);
    voice.wave = ReadWave(node, reader);
    voice.attack = reader.Number(node, "attack", 0, ToneDescription::MaxSeconds, 0.005);
    voice.release = reader.Number(node, "release", 0, ToneDescription::MaxSeconds, 0.02);
    return voice;
}

double Duration(const nlohmann::json& node, const DescriptionReader& reader)
{
    // The limits of Number are inclusive and cannot say "above 0", so the range reaches below zero
    // and the check that follows refuses 0 and negative values with a clearer message.
    auto duration =
        reader.Number(node, "duration", -ToneDescription::MaxSeconds, ToneDescription::MaxSeconds);
    if (duration <= 0)
    {
        reader.Fail("\"duration\" must be above 0 seconds");
    }
    return duration;
}

ToneNote ReadNote(const nlohmann::json& node, const DescriptionReader& reader)
{
    reader.Object(node);
    auto note = ReadVoice(node, reader);
    // Tested before at(), which would throw the JSON library's own exception instead of one that
    // names the asset.
    if (!node.contains("note"))
    {
        reader.Fail("\"note\" is missing");
    }
    note.frequency = Frequency(node.at("note"), reader, "note");
    // Without "to" both frequencies are equal, as they are for the notes of a melody.
    note.toFrequency = node.contains("to") ? Frequency(node.at("to"), reader, "to") : note.frequency;
    note.start = reader.Number(node, "start", 0, ToneDescription::MaxSeconds, 0);
    note.duration = Duration(node, reader);
    return note;
}

// A melody's notes, one per word: a note, or "-" for a rest, with ":BEATS" for a length
// other than one beat; "|" marks a bar and takes no time.
void ReadTrack(const nlohmann::json& node, const DescriptionReader& reader, std::vector<ToneNote>& notes)
{
    reader.Object(node);
    auto voice = ReadVoice(node, reader);
    auto melody = reader.String(node, "melody", MaxMelodyLength);
    double beat = reader.Number(node, "beat", 0.01, ToneDescription::MaxSeconds);
    // The running clock in seconds: it starts at the track's own start and moves on with every
    // note and rest.
    double time = reader.Number(node, "start", 0, ToneDescription::MaxSeconds, 0);
    double hold = reader.Number(node, "hold", 0.05, 1, 0.9);
    std::istringstream words(melody);
    // Words are split at any run of spaces or line breaks, so a melody can be laid out freely.
    for (std::string word; words >> word;)
    {
        if (word == "|")
        {
            continue;
        }
        auto colon = word.find(':');
        // Without a colon, find gives npos and substr returns the whole word.
        auto name = word.substr(0, colon);
        double beats = 1;
        if (colon != std::string::npos)
        {
            // With exceptions turned off, parse returns a discarded value for text such as "x",
            // and Bounded then refuses it as not being a number. Rests take a length as well:
            // "-:2" is two beats of silence.
            beats = reader.Bounded(nlohmann::json::parse(word.substr(colon + 1), nullptr, false), 0.0625, 64,
                                   fmt::format("the beats of \"{}\"", word));
        }
        if (name != "-")
        {
            // The list already holds the entries of "notes" and of earlier tracks, so the limit
            // covers them all together.
            if (notes.size() >= ToneDescription::MaxNotes)
            {
                reader.Fail(fmt::format("more than {} notes", ToneDescription::MaxNotes));
            }
            auto note = voice;
            // The name reaches Frequency as a JSON string, so a melody takes note names only; a
            // word such as "440" is refused.
            note.frequency = Frequency(name, reader.Within(fmt::format("note \"{}\"", word)), "melody");
            note.toFrequency = note.frequency;
            note.start = time;
            // Only the hold share of the time sounds, but the clock moves on by all of it. With a
            // beat of 0.5 and a hold of 0.9, "A4:2" lasts 0.9 s and the next word starts 1 s after
            // it.
            note.duration = beats * beat * hold;
            notes.push_back(note);
        }
        time += beats * beat;
        // Checked after each word, so a long melody is refused as soon as it passes the limit. The
        // track's start counts towards it.
        if (time > ToneDescription::MaxSeconds)
        {
            reader.Fail(fmt::format("the melody lasts more than {} s", ToneDescription::MaxSeconds));
        }
    }
}
} // namespace

// Accepts a capital letter, an optional '#' or 'b', and one octave digit; anything else gives an
// empty result, which the caller turns into a refusal.
std::optional<double> ToneDescription::NoteFrequency(std::string_view name)
{
    // Semitones from the A of the same octave. Octaves begin at C, so C to G lie below A and only
    // B lies above it.
    static const std::map<char, int> semitones{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                               {'G', -2}, {'A', 0},  {'B', 2}};
    if (name.size() < 2 || name.size() > 3)
    {
        return std::nullopt;
    }
    auto letter = semitones.find(name[0]);
    if (letter == semitones.end())
    {
        return std::nullopt;
    }
    int offset = letter->second;
    std::size_t next = 1;
    if (name[1] == '#' || name[1] == 'b')
    {
        offset += name[1] == '#' ? 1 : -1;
        ++next;
    }
    // The digit must be the last character, which refuses "C44". For "C#" the length test fails
    // first, so nothing is read past the end.
    if (next + 1 != name.size() || name[next] < '0' || name[next] > '9')
    {
        return std::nullopt;
    }
    int octave = name[next] - '0';
    // Each semitone multiplies the pitch by the twelfth root of 2, counted from A4 at 440. For C#5
    // the offset is -8 and the octave adds 12, so 440 * 2^(4/12) is about 554.4.
    return 440.0 * std::pow(2.0, (offset + 12 * (octave - 4)) / 12.0);
}

ToneDescription ToneDescription::Read(const nlohmann::json& description, const DescriptionReader& reader)
{
    reader.Object(description);
    ToneDescription tone;
    tone.rate = reader.Integer(description, "rate", MinRate, MaxRate, 22050);
    tone.volume = reader.Number(description, "volume", 0, 1, 1);
    tone.repeat = reader.Integer(description, "repeat", 1, 1000, 1);
    if (!description.contains("notes") && !description.contains("tracks"))
    {
        reader.Fail("a tone needs \"notes\" or \"tracks\"");
    }
    if (description.contains("notes"))
    {
        const auto& notes = reader.Array(description, "notes", MaxNotes);
        for (std::size_t i = 0; i < notes.size(); ++i)
        {
            // Notes are counted from 1 in refusals.
            tone.notes.push_back(ReadNote(notes[i], reader.Within(fmt::format("note {}", i + 1))));
        }
    }
    if (description.contains("tracks"))
    {
        const auto& tracks = reader.Array(description, "tracks", 64);
        for (std::size_t i = 0; i < tracks.size(); ++i)
        {
            ReadTrack(tracks[i], reader.Within(fmt::format("track {}", i + 1)), tone.notes);
        }
    }
    double end = 0;
    double noteSeconds = 0;
    for (const auto& note : tone.notes)
    {
        end = std::max(end, note.start + note.duration);
        // Overlapping notes count in full: three notes of 2 s with the same start give noteSeconds
        // of 6 but move end by only 2.
        noteSeconds += note.duration;
    }
    if (tone.notes.size() > MaxNotes || noteSeconds > MaxNoteSeconds)
    {
        reader.Fail(fmt::format("at most {} notes lasting {} s together", MaxNotes, MaxNoteSeconds));
    }
    // A rest at the end of a melody, or the silence left by hold, does not move end, so "length"
    // is the way to keep it before a repeat. A melody of rests alone has an end of 0 and is
    // refused unless "length" is given.
    tone.length = reader.Number(description, "length", 0, MaxSeconds, end);
    // The limit covers all repeats: 2 s repeated 3 times counts as 6 s.
    if (tone.length <= 0 || tone.length * tone.repeat > MaxSeconds)
    {
        reader.Fail(fmt::format("the sound lasts {} s; it must last above 0 and at most {} s",
                                tone.length * tone.repeat, MaxSeconds));
    }
    return tone;
}

} // namespace Courier
