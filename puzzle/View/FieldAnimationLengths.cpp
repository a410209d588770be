/*
 * Builds the standard set of animation lengths, filling a table indexed by the number of the
 * animation state.
 */
#include "puzzle/View/FieldAnimationLengths.h"

namespace Tessel
{

FieldAnimationLengths FieldAnimationLengths::Default()
{
    // States starts zeroed, so the states not set below (Idle, IdleOpen and Select) keep length 0
    // and complete at once when played.
    FieldAnimationLengths lengths;
    auto set = [&lengths](FieldPieceAnim anim, float seconds)
    { lengths.States[static_cast<int>(anim)] = seconds; };
    set(FieldPieceAnim::Fall, 0.1f);
    set(FieldPieceAnim::Get, 0.3f);
    set(FieldPieceAnim::Hide, 0.3f);
    set(FieldPieceAnim::Suggest, 0.5f);
    set(FieldPieceAnim::SuggestOpen, 0.5f);
    set(FieldPieceAnim::Show, 0.2f);
    set(FieldPieceAnim::GetWait, 0.1f);
    set(FieldPieceAnim::Get3x3, 0.4f);
    set(FieldPieceAnim::Get5x5, 0.5f);
    set(FieldPieceAnim::GetWithRainbow, 0.4f);
    set(FieldPieceAnim::Move, 0.3f);
    set(FieldPieceAnim::Attack, 0.5f);
    set(FieldPieceAnim::Damage, 0.3f);
    set(FieldPieceAnim::Weak, 0.3f);
    lengths.FallInterval = 0.05f;
    lengths.Flight = 0.4f;
    lengths.Shuffle = 0.5f;
    lengths.Effect = 0.3f;
    return lengths;
}

} // namespace Tessel
