/*
 * Sends the request for the user's information and decodes the answer. FetchUserInformation packs
 * policy and request into a decorator and hands it to Send with the path; the decorator's
 * overrides fill the request fields and turn the response into its typed form.
 */
#include "server_client/Domain/Account/FetchUserInformationModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class FetchUserInformationDomainDecorator
    : public PolicyBaseDomainDecorator<UpdatablePolicy, FetchUserInformationRequest,
                                       FetchUserInformationResponse>
{
public:
    using PolicyBaseDomainDecorator::PolicyBaseDomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Tn, _policy.Token());
        // Only the user id goes through the encryptor here; the token and the tracking point id
        // are handed over as they are.
        WriteField(context, RequestParamKey::Td, _encryptor->Encrypt(_policy.UserId()));
        WriteField(context, RequestParamKey::Sgi, std::to_string(_request.TrackingPointId()));
    }

    FetchUserInformationResponse Decode(const ResponseReader& reader) const override
    {
        // The decoding is the shared one of UserInformationResponse, so a change there also
        // reaches this call.
        return FetchUserInformationResponse(UserInformationResponse::Decode(reader));
    }
};
} // namespace

Engine::Task<FetchUserInformationResponse>
FetchUserInformationModel::FetchUserInformation(UpdatablePolicy policy, FetchUserInformationRequest request,
                                                Engine::CancellationToken cancellationToken) const
{
    // The policy is moved because this is its last use.
    return Send(std::make_shared<FetchUserInformationDomainDecorator>(_encryptor, request, std::move(policy)),
                ChainOrder::DomainDecoratorFirst, "/api/gtu", std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Domain
