#include "data/detail/Pbkdf2ShaRounds.h"

#include <immintrin.h>

#include <utility>

// The SHA instructions keep a SHA-1 state in two registers: A, B, C, D from the highest lane down
// in one, E in the highest lane of the other; a block's 16 words are four registers, the first
// word of each in the highest lane. Every round of PBKDF2 hashes one block made of a 20-byte digest,
// so the digest never leaves the registers.
#define TESSEL_SHA_TARGET __attribute__((target("sha,sse4.1")))
#define TESSEL_SHA_INLINE __attribute__((target("sha,sse4.1"), always_inline)) inline

namespace Tessel::detail
{

namespace
{
using Lanes = __m128i[2];

// Rounds 4G to 4G + 3 of both lanes; `saved` holds A..D from before the previous group.
template <int G>
TESSEL_SHA_INLINE void Group(Lanes& abcd, Lanes& e, Lanes& saved, __m128i (&w)[2][4])
{
    for (int l = 0; l < 2; ++l)
    {
        if constexpr (G >= 4)
        {
            // Words 4G..4G+3 from the 16 before them, in place of the oldest four.
            w[l][G % 4] = _mm_sha1msg2_epu32(
                _mm_xor_si128(_mm_sha1msg1_epu32(w[l][G % 4], w[l][(G + 1) % 4]), w[l][(G + 2) % 4]),
                w[l][(G + 3) % 4]);
        }
        if constexpr (G == 0)
        {
            e[l] = _mm_add_epi32(e[l], w[l][0]);
        }
        else
        {
            e[l] = _mm_sha1nexte_epu32(saved[l], w[l][G % 4]);
        }
        saved[l] = abcd[l];
        abcd[l] = _mm_sha1rnds4_epu32(abcd[l], e[l], G / 5);
    }
}

template <int... G>
TESSEL_SHA_INLINE void Groups(std::integer_sequence<int, G...>, Lanes& abcd, Lanes& e, Lanes& saved,
                                     __m128i (&w)[2][4])
{
    (Group<G>(abcd, e, saved, w), ...);
}

// Both lanes' states after hashing one block each, whose first five words are the digest
// (digestAbcd, digestE) and the rest SHA-1's padding of an HMAC half: 0x80, zeros, 84 bytes.
TESSEL_SHA_INLINE void Compress(const Lanes& stateAbcd, const Lanes& stateE, const Lanes& digestAbcd,
                                       const Lanes& digestE, Lanes& outAbcd, Lanes& outE)
{
    const __m128i padding = _mm_set_epi32(0, static_cast<int>(0x80000000u), 0, 0);
    const __m128i length = _mm_set_epi32(0, 0, 0, (64 + 20) * 8);
    __m128i w[2][4];
    Lanes abcd;
    Lanes e;
    Lanes saved;
    for (int l = 0; l < 2; ++l)
    {
        w[l][0] = digestAbcd[l];
        w[l][1] = _mm_or_si128(digestE[l], padding);
        w[l][2] = _mm_setzero_si128();
        w[l][3] = length;
        abcd[l] = stateAbcd[l];
        e[l] = stateE[l];
    }
    Groups(std::make_integer_sequence<int, 20>{}, abcd, e, saved, w);
    for (int l = 0; l < 2; ++l)
    {
        outE[l] = _mm_sha1nexte_epu32(saved[l], stateE[l]);
        outAbcd[l] = _mm_add_epi32(abcd[l], stateAbcd[l]);
    }
}

TESSEL_SHA_INLINE __m128i AbcdOf(const Sha1Words& words)
{
    return _mm_set_epi32(static_cast<int>(words[0]), static_cast<int>(words[1]), static_cast<int>(words[2]),
                         static_cast<int>(words[3]));
}

// E in the highest lane, the others zero: a digest's E is then its message's second register
// without the padding.
TESSEL_SHA_INLINE __m128i EOf(const Sha1Words& words)
{
    return _mm_set_epi32(static_cast<int>(words[4]), 0, 0, 0);
}

TESSEL_SHA_INLINE Sha1Words WordsOf(__m128i abcd, __m128i e)
{
    return {static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 3)),
            static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 2)),
            static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 1)),
            static_cast<std::uint32_t>(_mm_extract_epi32(abcd, 0)),
            static_cast<std::uint32_t>(_mm_extract_epi32(e, 3))};
}
} // namespace

bool HasShaInstructions()
{
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
}

TESSEL_SHA_TARGET void RunTwoChains(std::array<Pbkdf2Chain, 2>& chains, int rounds)
{
    Lanes innerAbcd, innerE, outerAbcd, outerE, uAbcd, uE, sumAbcd, sumE, halfAbcd, halfE;
    for (int l = 0; l < 2; ++l)
    {
        innerAbcd[l] = AbcdOf(chains[l].inner);
        innerE[l] = EOf(chains[l].inner);
        outerAbcd[l] = AbcdOf(chains[l].outer);
        outerE[l] = EOf(chains[l].outer);
        uAbcd[l] = AbcdOf(chains[l].u);
        uE[l] = EOf(chains[l].u);
        sumAbcd[l] = AbcdOf(chains[l].sum);
        sumE[l] = EOf(chains[l].sum);
    }
    for (int round = 0; round < rounds; ++round)
    {
        Compress(innerAbcd, innerE, uAbcd, uE, halfAbcd, halfE);
        Compress(outerAbcd, outerE, halfAbcd, halfE, uAbcd, uE);
        for (int l = 0; l < 2; ++l)
        {
            sumAbcd[l] = _mm_xor_si128(sumAbcd[l], uAbcd[l]);
            sumE[l] = _mm_xor_si128(sumE[l], uE[l]);
        }
    }
    for (int l = 0; l < 2; ++l)
    {
        chains[l].u = WordsOf(uAbcd[l], uE[l]);
        chains[l].sum = WordsOf(sumAbcd[l], sumE[l]);
    }
}

} // namespace Tessel::detail
