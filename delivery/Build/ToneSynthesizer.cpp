#include "delivery/Build/ToneSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Courier
{

namespace
{
double Wave(Waveform wave, double phase, std::uint32_t& noise)
{
    switch (wave)
    {
    case Waveform::Sine:
        return std::sin(2 * std::numbers::pi * phase);
    case Waveform::Square:
        return phase < 0.5 ? 1.0 : -1.0;
    case Waveform::Triangle:
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Waveform::Sawtooth:
        return 2.0 * phase - 1.0;
    case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;
        return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0;
}

// Linear attack from silence and release back to it; both shrink alike when together they
// are longer than the note.
double Envelope(const ToneNote& note, double time)
{
    double attack = note.attack;
    double release = note.release;
    if (attack + release > note.duration)
    {
        double shrink = note.duration / (attack + release);
        attack *= shrink;
        release *= shrink;
    }
    double level = 1;
    if (attack > 0)
    {
        level = std::min(level, time / attack);
    }
    if (release > 0)
    {
        level = std::min(level, (note.duration - time) / release);
    }
    return std::clamp(level, 0.0, 1.0);
}
} // namespace

std::shared_ptr<Engine::AudioClip> ToneSynthesizer::Synthesize(const ToneDescription& tone, std::string name)
{
    auto pass = static_cast<std::size_t>(std::llround(tone.length * tone.rate));
    std::vector<double> mix(pass, 0.0);
    std::uint32_t seed = 1;
    for (const auto& note : tone.notes)
    {
        auto first = static_cast<std::size_t>(std::llround(note.start * tone.rate));
        auto count = static_cast<std::size_t>(std::llround(note.duration * tone.rate));
        std::uint32_t noise = seed++ * 2654435761u;
        double phase = 0;
        for (std::size_t i = 0; i < count && first + i < pass; ++i)
        {
            double time = static_cast<double>(i) / tone.rate;
            double frequency = note.frequency + (note.toFrequency - note.frequency) * (time / note.duration);
            mix[first + i] += note.volume * Envelope(note, time) * Wave(note.wave, phase, noise);
            phase += frequency / tone.rate;
            phase -= std::floor(phase);
        }
    }
    std::vector<float> samples;
    samples.reserve(pass * static_cast<std::size_t>(tone.repeat));
    for (int round = 0; round < tone.repeat; ++round)
    {
        for (double value : mix)
        {
            samples.push_back(static_cast<float>(std::clamp(value * tone.volume, -1.0, 1.0)));
        }
    }
    return std::make_shared<Engine::AudioClip>(std::move(name), tone.rate, 1, std::move(samples));
}

} // namespace Courier
