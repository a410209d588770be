#pragma once

namespace Tessel
{

// A piece that cannot be linked or hit and is freed by reaching the bottom of its line
// (Cat, Yarrel).
class IRescuePiecePresenter
{
public:
    virtual ~IRescuePiecePresenter() = default;
    // How many cells wide the piece is, so the rescue checks every line it stands in.
    virtual int Width() const = 0;
};

} // namespace Tessel
