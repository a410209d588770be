/*
 * Takes a skill or item request, applies it at once or parks it until the player picks a target.
 * Activation stores the request and raises a select flag on the field model. The field's select
 * events then lead to the matching target handler, which lowers the flag, asks a pattern model for
 * cells and changes or removes their pieces. Because IsBusy also reads both flags, a parked
 * request blocks further ones until its target arrives.
 */
#include "puzzle/Skill/FieldSkillPresenter.h"

#include "puzzle/Piece/IBoxPiecePresenter.h"
#include "puzzle/Special/FieldOverWritePieceModel.h"
#include "puzzle/Special/FieldRemovePieceModel.h"
#include "puzzle/TesselInGameUtility.h"

namespace Tessel
{

FieldSkillPresenter::FieldSkillPresenter(FieldPresenter& field) : _field(field)
{
    _subscriptions.Add(
        _field.OnSkillSelectPiece().Subscribe([this](const FieldPiecePtr& piece) { OnSkillTarget(piece); }));
    _subscriptions.Add(
        _field.OnItemSelectPiece().Subscribe([this](const FieldPiecePtr& piece) { OnItemTarget(piece); }));
}

FieldSkillPresenter::~FieldSkillPresenter()
{
    // The subscribed lambdas capture this, so they are dropped before the members they use are
    // destroyed.
    _subscriptions.Dispose();
}

bool FieldSkillPresenter::IsBusy() const
{
    const auto& model = _field.Model();
    return model.IsProcessing() || model.IsTouchDown() || model.IsFinished() || model.IsSkillSelect() ||
           model.IsItemSelect();
}

bool FieldSkillPresenter::ActivateSkill(const FlufferSkillData& skill)
{
    if (IsBusy())
    {
        return false;
    }
    if (TesselInGameUtility::IsMovesSkillType(skill.Type))
    {
        _field.UI().AddMovesCount(skill.Value);
        return true;
    }
    if (TesselInGameUtility::IsScoreUpSkillType(skill.Type))
    {
        _field.Model().Data().AddSkillScoreRate(skill.Coefficient);
        return true;
    }
    // Other kinds are refused here, before the stored skill, the suggestion or the flag is
    // touched.
    if (!TesselInGameUtility::IsRemoveSkillType(skill.Type) &&
        !TesselInGameUtility::IsGenerateSkillType(skill.Type))
    {
        return false;
    }
    // Stored by value, since the target event later brings only the piece.
    _skill = skill;
    _field.Suggest().UnregisterSuggest();
    _field.Model().SetIsSkillSelect(true);
    return true;
}

bool FieldSkillPresenter::ActivateItem(ItemSkillType item)
{
    if (IsBusy() || item == ItemSkillType::None)
    {
        return false;
    }
    _item = item;
    _field.Suggest().UnregisterSuggest();
    _field.Model().SetIsItemSelect(true);
    return true;
}

void FieldSkillPresenter::OnSkillTarget(const FieldPiecePtr& piece)
{
    _field.Model().SetIsSkillSelect(false);
    // GetIndex gives the row first, while a FieldCell holds the line first, hence the swapped
    // order in the calls below.
    auto [row, line] = piece->GetIndex();
    if (TesselInGameUtility::IsGenerateSkillType(_skill.Type))
    {
        // A target whose link type is not normal changes nothing, yet the selection is over and
        // suggestions restart.
        auto kind = GetLinkPieceType(*piece);
        if (TesselInGameUtility::IsNormalPiece(kind))
        {
            std::vector<FieldPiecePtr> pieces;
            auto cells = FieldOverWritePieceModel::GetSkillOverWritePiecePattern(_skill.Type, _field.Lines(),
                                                                                 {line, row});
            FieldOverWritePieceModel::SetPieceStack(pieces, cells, _field.Lines());
            for (const auto& changed : pieces)
            {
                changed->SetType(kind);
            }
        }
        _field.RestartSuggest();
        return;
    }
    auto cells = FieldRemovePieceModel::GetSkillRemovePiecePattern(_skill.Type, _field.Lines(), {line, row});
    // Held in a member so that the removal is not bound to this handler's scope.
    _routine = _field.RemoveCells(cells, RemovePieceType::Skill);
    _routine.Start();
}

void FieldSkillPresenter::OnItemTarget(const FieldPiecePtr& piece)
{
    _field.Model().SetIsItemSelect(false);
    auto [row, line] = piece->GetIndex();
    auto cells = FieldRemovePieceModel::GetItemRemovePiecePattern(_item, _field.Lines(), {line, row});
    _routine = _field.RemoveCells(cells, RemovePieceType::Item);
    _routine.Start();
}

} // namespace Tessel
