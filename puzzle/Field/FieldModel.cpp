/*
 * Loads a stage into the field's state, joining the stage file with the master data, which may be
 * absent.
 */
#include "puzzle/Field/FieldModel.h"

#include <algorithm>

namespace Tessel
{

FieldModel::FieldModel(StageTextLoader loader, std::shared_ptr<const IInGameMasterData> masterData)
    : _loader(std::move(loader)), _masterData(std::move(masterData)),
      _reader(std::make_unique<StageJsonReader>())
{
}

void FieldModel::Init()
{
    _reader = std::make_unique<StageJsonReader>();
}

void FieldModel::SetData(InGameData data)
{
    _data = std::move(data);
    _reader->SetFieldPieces(_data.JsonPath(), _loader);
    // Cleared first, so a stage without a detail row does not keep the previous stage's
    // thresholds.
    _scoreList.clear();
    if (_masterData)
    {
        if (auto detail = _masterData->FindStageDetail(_data.JsonPath()))
        {
            _scoreList = {detail->BronzeScore, detail->SilverScore, detail->GoldScore};
        }
    }
    int cats = 0;
    for (const auto& [line, rows] : FieldPieces())
    {
        cats += static_cast<int>(std::count_if(
            rows.begin(), rows.end(),
            [](const auto& cell) { return cell.second == static_cast<int>(FieldPieceType::Cat); }));
    }
    // A stage that starts with 3 cats allows 3 at once; one that starts with none still allows 1,
    // so new cats can drop in.
    _catMaxCount = std::max(1, cats);
}

const std::vector<SpecialLinkRow>& FieldModel::SpecialLinks() const
{
    // The static empty table gives the returned reference something lasting to point to when there
    // is no master data.
    static const std::vector<SpecialLinkRow> none;
    return _masterData ? _masterData->SpecialLinks() : none;
}

} // namespace Tessel
