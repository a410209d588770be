/*
 * Turns stages drawn as text into stage JSON, builds a FieldPresenter from it, plays input on it
 * and draws the resulting board as text again. LoadBoard goes through StageGrid and Grid to Load,
 * which creates the field that the input and query methods need, so a load comes first. One
 * character table serves both directions, from character to type when loading and from type to
 * character in Board().
 */
#include "StageFixture.h"

#include "puzzle/Input/LinkInputDriver.h"
#include "puzzle/Line/FieldLinePresenter.h"

#include <stdexcept>

using namespace Tessel;

namespace
{
const std::map<char, FieldPieceType> pieceChars{
    {'#', FieldPieceType::Blank},  {'B', FieldPieceType::Brimo},  {'K', FieldPieceType::Kelvo},
    {'T', FieldPieceType::Tufin},  {'S', FieldPieceType::Sorra},  {'M', FieldPieceType::Mivel},
    {'?', FieldPieceType::Random}, {'*', FieldPieceType::Bomb},   {'@', FieldPieceType::Rainbow},
    {'c', FieldPieceType::Cat},    {'Y', FieldPieceType::Yarrel}, {'X', FieldPieceType::Boss2X2},
    {'1', FieldPieceType::Corn1},  {'2', FieldPieceType::Corn2},  {'3', FieldPieceType::Corn3},
    {'d', FieldPieceType::Dust},   {'+', FieldPieceType::Cell},   {'C', FieldPieceType::Cage},
    {'G', FieldPieceType::Garage},
};

// Turns the picture on its side: the JSON lists lines from left to right, each with its rows from
// the bottom up. The picture {"BK", "TS"} becomes [[T, B], [S, K]] with each letter replaced by
// its number. The first row sets the width; a shorter row makes at() throw, and no rows give "[]".
std::string Grid(const std::vector<std::string>& rows, const std::function<int(char)>& value)
{
    std::string json = "[";
    std::size_t width = rows.empty() ? 0 : rows.front().size();
    for (std::size_t line = 0; line < width; ++line)
    {
        json += line ? ", [" : "[";
        for (std::size_t row = 0; row < rows.size(); ++row)
        {
            char c = rows[rows.size() - 1 - row].at(line);
            json += (row ? ", " : "") + std::to_string(value(c));
        }
        json += "]";
    }
    return json + "]";
}
} // namespace

std::string StageGrid(const std::vector<std::string>& rowsTopFirst)
{
    // at() throws for a character outside the table, so a typing mistake in a picture fails the
    // test at once.
    return Grid(rowsTopFirst, [](char c) { return static_cast<int>(pieceChars.at(c)); });
}

std::string LayerGrid(const std::vector<std::string>& rowsTopFirst, const std::map<char, int>& values)
{
    return Grid(rowsTopFirst,
                [&values](char c)
                {
                    auto it = values.find(c);
                    return it == values.end() ? 0 : it->second;
                });
}

void StageFixture::Load(const std::string& json, const StageContext& context, bool suggest)
{
    // Answers the same text for whatever name is asked, so "test.json" is only a label. The text
    // is captured by copy and doesn't depend on the caller's string.
    auto loader = [json](const std::string&) -> std::optional<std::string> { return json; };
    FieldPresenter::Settings settings{lengths, suggest};
    field = std::make_unique<FieldPresenter>(loader, std::make_shared<StageContext>(context), settings);
    auto data = context.MakeInGameData("test.json");
    if (party)
    {
        data = Tessel::InGameData("test.json", *party, context.BoostItems, context.Parameters);
    }
    field->SetData(std::move(data));
}

void StageFixture::LoadBoard(const std::vector<std::string>& rowsTopFirst, const std::string& extraKeys,
                             const StageContext& context, bool suggest)
{
    std::string json = "{\"Stage\": " + StageGrid(rowsTopFirst);
    // The extra keys are pasted in as they are: bare "key": value pairs, separated by commas and
    // without outer braces.
    if (!extraKeys.empty())
    {
        json += ", " + extraKeys;
    }
    Load(json + "}", context, suggest);
}

void StageFixture::Link(const std::vector<FieldCell>& cells)
{
    LinkInputDriver::Link(field->Lines(), cells);
}

void StageFixture::Draw(const std::vector<FieldCell>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        auto piece = At(cells[i].first, cells[i].second);
        if (i == 0)
        {
            piece->PointerDown(piece->Position());
        }
        else
        {
            piece->PointerEnter(piece->Position());
        }
    }
}

void StageFixture::Release()
{
    auto piece = field->PieceStack().empty() ? At(0, 0) : field->PieceStack().back();
    piece->PointerUp(piece->Position());
}

FieldPiecePtr StageFixture::At(int line, int row) const
{
    return PieceAt(field->Lines(), line, row);
}

std::vector<std::string> StageFixture::Board() const
{
    const auto& lines = field->Lines();
    int rows = MaxRowCount(lines);
    // Sized for the tallest line; above a shorter line the spaces stay, unlike the '.' of an empty
    // slot.
    std::vector<std::string> picture(rows, std::string(lines.size(), ' '));
    for (std::size_t line = 0; line < lines.size(); ++line)
    {
        for (int row = 0; row < lines[line]->Count(); ++row)
        {
            char c = '.';
            if (auto piece = lines[line]->PieceAt(row))
            {
                // Stays '?' for a type missing from the table, the same character as for Random.
                c = '?';
                for (const auto& [key, type] : pieceChars)
                {
                    if (type == piece->Type())
                    {
                        c = key;
                    }
                }
            }
            // Row 0 is the bottom and belongs in the last string: with 4 rows, row 0 goes to index
            // 3 and row 3 to index 0.
            picture[rows - 1 - row][line] = c;
        }
    }
    return picture;
}
