#pragma once

#include <string>

namespace ZQ::Vantor::Domain
{

// The id of one state-changing operation ("rqid"): 32 lower-case hex digits of secure random
// bytes, made once per operation and sent unchanged with each of its attempts.
class RequestId
{
public:
    static std::string New();
};

} // namespace ZQ::Vantor::Domain
