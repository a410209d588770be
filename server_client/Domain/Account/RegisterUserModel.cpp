#include "server_client/Domain/Account/RegisterUserModel.h"

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/RequestParamKey.h"
#include "server_client/Domain/ResponseParamKey.h"

namespace ZQ::Vantor::Domain
{

namespace
{
class RegisterUserDomainDecorator : public DomainDecorator<InternalRegisterUserRequest, RegisterUserResponse>
{
public:
    using DomainDecorator::DomainDecorator;

private:
    void WriteFields(Infrastructure::RequestContext& context) const override
    {
        WriteField(context, RequestParamKey::Rpt, _encryptor->Encrypt(std::to_string(_request.PlId())));
    }

    RegisterUserResponse Decode(const ResponseReader& reader) const override
    {
        return RegisterUserResponse(reader.Required(ResponseParamKey::Td),
                                    reader.Decrypted(ResponseParamKey::Lgtn));
    }
};
} // namespace

const RegisterUserRequest& RegisterUserRequest::Default()
{
    static const RegisterUserRequest instance;
    return instance;
}

Engine::Task<RegisterUserResponse>
RegisterUserModel::UserRegister(InternalRegisterUserRequest request,
                                Engine::CancellationToken cancellationToken) const
{
    return Send(std::make_shared<RegisterUserDomainDecorator>(_encryptor, request),
                ChainOrder::DomainDecoratorFirst, "/api/rgt", std::move(cancellationToken));
}

} // namespace ZQ::Vantor::Domain
