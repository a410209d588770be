#pragma once

#include <string_view>

namespace ZQ::Vantor::Domain
{

// Names of the members of a server answer.
struct ResponseParamKey
{
    static constexpr std::string_view Td = "_td";     // user id
    static constexpr std::string_view Tn = "_tn";     // new access token
    static constexpr std::string_view Lgtn = "_lgtn"; // login token
    static constexpr std::string_view Cn = "_cn";     // paid currency amount
    static constexpr std::string_view Fcn = "_fcn";   // free currency amount
    static constexpr std::string_view Usid = "_usid"; // displayable user id
    static constexpr std::string_view Pct = "_pct";   // purchase time
    static constexpr std::string_view Ncn = "_ncn";   // nickname
    static constexpr std::string_view Lgt = "_lgt";   // last login time
    static constexpr std::string_view Gst = "_gst";   // game start time
    static constexpr std::string_view Rd = "_rd";     // migration id
    static constexpr std::string_view Mtd = "_mtd";   // migration user sub id
    static constexpr std::string_view Mpt = "_mpt";   // migration platform
    static constexpr std::string_view Mgc = "_mgc";   // migration count

    // Error members, read by the response validator.
    static constexpr std::string_view ErrCode = "_errCode";
    static constexpr std::string_view ErrMsg = "_errMsg";
    static constexpr std::string_view Params = "_params";
};

} // namespace ZQ::Vantor::Domain
