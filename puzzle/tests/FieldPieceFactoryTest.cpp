/*
 * Checks the factory that makes pieces and takes them back. A normal piece that loses its last
 * holder is kept and handed out again, so the tests compare a reused piece with one from a new
 * factory. They also check that pointer events reach the right stream, and that giving pieces back
 * works when no memory can be had.
 */
#include "puzzle/Piece/FieldPieceFactory.h"
#include "support/FailingAllocations.h"

#include "puzzle/Piece/ILinkablePiecePresenter.h"
#include "puzzle/View/FieldPieceView.h"

#include "engine/tests/support/LoopFixture.h"

#include <functional>
#include <vector>

using namespace Tessel;

namespace
{
class FieldPieceFactoryTest : public LoopFixture
{
protected:
    // Declared before the factory, since members are constructed in this order and the factory's
    // initialiser uses both.
    FieldTimeline timeline;
    FieldAnimationLengths lengths = FieldAnimationLengths::Default();
    FieldPieceFactory factory{timeline, lengths};
};

// Pairs a stream with the call that should feed it, so the test can raise all five events and see
// which ones arrive.
struct PointerStream
{
    const char* name;
    std::function<Engine::Observable<FieldPiecePointerEvent>(IFieldPiecePresenter&)> stream;
    std::function<void(IFieldPiecePresenter&, Vector2)> raise;
};

const PointerStream pointerStreams[] = {
    {"Enter", [](IFieldPiecePresenter& p) { return p.OnPointerEnterSubject(); },
     [](IFieldPiecePresenter& p, Vector2 at) { p.PointerEnter(at); }},
    {"Exit", [](IFieldPiecePresenter& p) { return p.OnPointerExitSubject(); },
     [](IFieldPiecePresenter& p, Vector2 at) { p.PointerExit(at); }},
    {"Down", [](IFieldPiecePresenter& p) { return p.OnPointerDownSubject(); },
     [](IFieldPiecePresenter& p, Vector2 at) { p.PointerDown(at); }},
    {"Drag", [](IFieldPiecePresenter& p) { return p.OnDragSubject(); },
     [](IFieldPiecePresenter& p, Vector2 at) { p.Drag(at); }},
    {"Up", [](IFieldPiecePresenter& p) { return p.OnPointerUpSubject(); },
     [](IFieldPiecePresenter& p, Vector2 at) { p.PointerUp(at); }},
};
} // namespace

TEST_F(FieldPieceFactoryTest, EachPointerStreamCarriesThePieceAndPositionOfItsOwnEvent)
{
    for (const auto& kind : {FieldPieceType::Brimo, FieldPieceType::Bomb, FieldPieceType::Corn2})
    {
        auto piece = factory.Create(kind);
        for (const auto& stream : pointerStreams)
        {
            SCOPED_TRACE(stream.name);
            std::vector<FieldPiecePointerEvent> heard;
            auto subscription = stream.stream(*piece).Subscribe([&heard](const FieldPiecePointerEvent& event)
                                                                { heard.push_back(event); });
            for (const auto& other : pointerStreams)
            {
                other.raise(*piece, {3.0f, -4.0f});
            }
            // All five events were raised, so exactly one heard means that no stream carries
            // another's event.
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].Piece, piece);
            EXPECT_EQ(heard[0].Position, (Vector2{3.0f, -4.0f}));
            // The callback refers to the local list, so it must be cut off before that list goes
            // out of scope.
            subscription.Dispose();
        }
    }
}

TEST_F(FieldPieceFactoryTest, ANormalPieceNobodyHoldsComesBackAsNewKeepingItsSubscribers)
{
    std::vector<FieldPiecePtr> created;
    factory.SetPieceCreated([&created](const FieldPiecePtr& piece) { created.push_back(piece); });
    auto first = factory.Create(FieldPieceType::Brimo);
    // The list holds a reference too; without this the piece would still have a holder after the
    // reset below and would not be given back.
    created.clear();
    int downs = 0;
    // Never disposed, as the subscription is meant to outlive the piece's first life.
    first->OnPointerDownSubject().Subscribe([&downs](const FieldPiecePointerEvent&) { ++downs; });
    // A raw pointer tells whether the same object returns without keeping it alive.
    auto* object = first.get();

    // From here to the reset the piece is changed in as many ways as possible, so that anything
    // not restored shows up against the fresh piece.
    first->SetIndex(4, 2);
    first->SetCachePosition();
    first->FadeInPiece();
    first->ShowLight();
    first->ShowSpecialBalloon(SpecialPieceType::Line0, {0, 1});
    GetPieceFacet<ILinkablePiecePresenter>(first)->SetLinkScore(90);
    first->MovePosition({100, 100}, 0, {});
    // A flight still under way when the piece is dropped must not touch its next life.
    first->SetClearConditionsPos({-200, 600}, ClearConditionsType::Brimo, {});
    first.reset();

    auto again = factory.Create(FieldPieceType::Kelvo);
    // A separate factory has nothing to reuse, so this piece shows the state a new one starts
    // with.
    auto fresh = FieldPieceFactory(timeline, lengths).Create(FieldPieceType::Kelvo);
    // Gives the flight begun in the first life time to finish, in case it still acts on the piece.
    loop.RunFrames(60);
    ASSERT_EQ(again.get(), object);
    // The callback reports newly built pieces, not reused ones.
    EXPECT_TRUE(created.empty());
    EXPECT_EQ(again->Type(), FieldPieceType::Kelvo);
    EXPECT_EQ(again->View().Skin(), FieldPieceType::Kelvo);
    EXPECT_EQ(again->GetIndex(), fresh->GetIndex());
    EXPECT_EQ(again->CachePosition(), fresh->CachePosition());
    EXPECT_EQ(again->Position(), fresh->Position());
    EXPECT_EQ(again->SpecialBalloonType(), SpecialPieceType::None);
    EXPECT_EQ(GetPieceFacet<ILinkablePiecePresenter>(again)->LinkScore(), 0);
    EXPECT_EQ(again->View().PlayedAnims(), fresh->View().PlayedAnims());
    EXPECT_FALSE(again->View().IsFaded());
    EXPECT_FALSE(again->View().IsLightShown());
    EXPECT_FALSE(again->View().IsGone());
    // The subscriber from the first life hears the event of the second.
    again->PointerDown({});
    EXPECT_EQ(downs, 1);
}

// Pieces are given back while an error unwinds; when memory has run out the give-back must not
// throw (it would end the program) but still keep or free every piece.
TEST_F(FieldPieceFactoryTest, PiecesGivenBackWhileMemoryRunsOutAreKeptOrFreedWithoutThrowing)
{
    std::vector<FieldPiecePtr> pieces;
    for (int i = 0; i < 40; ++i)
    {
        pieces.push_back(factory.Create(FieldPieceType::Brimo));
    }
    {
        // Lives only in this block, so allocations fail during the clear and work again for the
        // Create that follows.
        Tessel::Testing::FailingAllocations failing;
        pieces.clear();
    }
    auto again = factory.Create(FieldPieceType::Kelvo);
    EXPECT_EQ(again->View().Skin(), FieldPieceType::Kelvo);
}
