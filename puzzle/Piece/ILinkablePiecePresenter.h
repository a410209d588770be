#pragma once

namespace Tessel
{

// A piece that can be part of a chain; it keeps the score it earned in the last link.
class ILinkablePiecePresenter
{
public:
    virtual ~ILinkablePiecePresenter() = default;
    virtual int LinkScore() const = 0;
    virtual void SetLinkScore(int score) = 0;
};

} // namespace Tessel
