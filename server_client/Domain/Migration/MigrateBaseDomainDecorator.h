#pragma once

#include "server_client/Domain/DomainDecorator.h"
#include "server_client/Domain/Migration/MigratePlatformId.h"
#include "server_client/Domain/StringExtension.h"
#include "server_client/Domain/UpdatablePolicy.h"

namespace ZQ::Vantor::Domain
{

// Base of the migration decorators.
template <typename TRequest, typename TResponse>
class MigrateBaseDomainDecorator : public PolicyBaseDomainDecorator<UpdatablePolicy, TRequest, TResponse>
{
public:
    using PolicyBaseDomainDecorator<UpdatablePolicy, TRequest, TResponse>::PolicyBaseDomainDecorator;

    // The encrypted text of the access token, a comma and the platform number.
    std::string MarshalMigrationPlatformId(MigratePlatformId platform) const
    {
        return MarshalAfterToken(static_cast<std::int32_t>(platform));
    }

protected:
    // The encrypted text of the access token, a comma and the value: how the migration
    // fields carry their values.
    template <typename T> std::string MarshalAfterToken(const T& value) const
    {
        return this->_encryptor->Encrypt(StringExtension::AppendToken(value, this->_policy.Token()));
    }
};

} // namespace ZQ::Vantor::Domain
