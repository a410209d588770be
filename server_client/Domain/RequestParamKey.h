#pragma once

#include <string_view>

namespace ZQ::Vantor::Domain
{

// Names of the request form fields.
struct RequestParamKey
{
    static constexpr std::string_view Td = "td";     // user id
    static constexpr std::string_view Tn = "tn";     // current access token
    static constexpr std::string_view Rpt = "rpt";   // store platform of a registration
    static constexpr std::string_view Lgtn = "lgtn"; // login token
    static constexpr std::string_view Sgi = "sgi";   // tracking point id of a profile fetch
    static constexpr std::string_view PlId = "plId"; // store platform of a purchase
    static constexpr std::string_view Prc = "prc";   // price of a purchase
    static constexpr std::string_view Lce = "lce";   // local currency unit of a purchase
    static constexpr std::string_view Tr = "tr";     // store transaction id
    static constexpr std::string_view Rcpt = "rcpt"; // store receipt payload
    static constexpr std::string_view Gsig = "gsig"; // store receipt signature
    static constexpr std::string_view Psp = "psp";   // paid currency spent
    static constexpr std::string_view Fsp = "fsp";   // free currency spent
    static constexpr std::string_view Otd = "otd";   // route id of a spend
    static constexpr std::string_view Am = "am";     // number of objects added by a spend
    static constexpr std::string_view Odl = "odl";   // objects acquired by a spend
    static constexpr std::string_view Afdl = "afdl"; // free-currency grants
    static constexpr std::string_view Rvdl = "rvdl"; // free-currency ids to receive
    static constexpr std::string_view Ncn = "ncn";   // nickname
    static constexpr std::string_view Mpt = "mpt";   // migration platform
    static constexpr std::string_view Rd = "rd";     // migration id
    static constexpr std::string_view Miu = "miu";   // migration user sub id
    static constexpr std::string_view Actp = "actp"; // action-log type id
    static constexpr std::string_view Prms = "prms"; // action-log parameters
    // One id per state-changing operation, the same in every attempt of it; written after
    // the operation's own fields. A server applies an id once and answers a repeat with the
    // stored answer; one that does not know the field ignores it.
    static constexpr std::string_view Rqid = "rqid";
};

} // namespace ZQ::Vantor::Domain
