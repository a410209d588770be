#pragma once

#include <array>
#include <cstdint>

namespace Tessel::detail
{

// The five words of a SHA-1 state (or of a digest, read big-endian).
using Sha1Words = std::array<std::uint32_t, 5>;

// One output block of PBKDF2-HMAC-SHA1: the HMAC's inner and outer states after their padded
// keys, the last round's result U and the sum T of every round so far.
struct Pbkdf2Chain
{
    Sha1Words inner;
    Sha1Words outer;
    Sha1Words u;
    Sha1Words sum;
};

// True when the CPU has the SHA and SSE4.1 instructions that RunTwoChains needs.
bool HasShaInstructions();

// Runs `rounds` more rounds of both chains (U = HMAC(U), T ^= U) with the SHA instructions,
// the rounds of the two chains interleaved: each chain waits on its own instructions' results,
// so two chains take little more time than one.
void RunTwoChains(std::array<Pbkdf2Chain, 2>& chains, int rounds);

} // namespace Tessel::detail
