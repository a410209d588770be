#include "data/MasterSheet.h"

#include "data/MasterDataException.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Tessel
{

namespace
{
// The sheet's first two elements are the ignored element and the column names.
constexpr std::size_t HeaderElements = 2;

bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace

MasterSheet::MasterSheet(const nlohmann::json& gameMaster, const TableMeta& meta) : _meta(meta)
{
    const std::string table(meta.TableName());
    auto found = gameMaster.is_object() ? gameMaster.find(table) : gameMaster.end();
    if (!gameMaster.is_object() || found == gameMaster.end())
    {
        throw MasterDataException("key is not found. key : " + table);
    }
    _sheet = &*found;
    if (!_sheet->is_array())
    {
        throw MasterDataException(fmt::format("the sheet of {} is not an array", table));
    }
    if (_sheet->size() < HeaderElements)
    {
        throw MasterDataException(
            fmt::format("columns is invalid, should be 2 or higher. columnCount : {0}.", _sheet->size()));
    }
    _rowCount = _sheet->size() - HeaderElements;

    const auto& names = (*_sheet)[1];
    if (!names.is_array())
    {
        throw MasterDataException(fmt::format("the column names of {} are not an array", table));
    }
    for (const auto& name : names)
    {
        if (!name.is_string())
        {
            throw MasterDataException(
                fmt::format("a column name of {} is not a text: {}", table, name.dump()));
        }
        int index = -1;
        for (int candidate = 0; candidate < meta.ColumnCount(); ++candidate)
        {
            if (meta.ColumnName(candidate) == name.get_ref<const std::string&>())
            {
                index = candidate;
                break;
            }
        }
        _columnIndexes.push_back(index);
    }
}

const nlohmann::json& MasterSheet::Row(std::size_t row) const
{
    const auto& values = (*_sheet)[row + HeaderElements];
    if (!values.is_array() || values.size() != _columnIndexes.size())
    {
        throw MasterDataException(fmt::format("{} row {}: expected an array of {} values, found {}",
                                              _meta.TableName(), row + 1, _columnIndexes.size(),
                                              values.dump().substr(0, 200)));
    }
    return values;
}

void MasterSheet::ThrowBadValue(const nlohmann::json& value, std::size_t row, std::size_t column) const
{
    const int index = _columnIndexes[column];
    throw MasterDataException(fmt::format("{} row {}, column {}: {} is not a valid {}", _meta.TableName(),
                                          row + 1, _meta.ColumnName(index), value.dump().substr(0, 200),
                                          SqlTypeName(_meta.ColumnType(index))));
}

long long MasterSheet::ReadInteger(const nlohmann::json& value, std::size_t row, std::size_t column) const
{
    long long number = 0;
    bool ok = true;
    if (value.is_number_integer())
    {
        // Unsigned values beyond the signed range are refused by the range check below.
        ok = !value.is_number_unsigned() ||
             value.get<std::uint64_t>() <= std::numeric_limits<long long>::max();
        number = ok ? value.get<long long>() : 0;
    }
    else if (value.is_number_float())
    {
        const double real = value.get<double>();
        ok = std::trunc(real) == real && std::abs(real) < 1e18;
        number = ok ? static_cast<long long>(real) : 0;
    }
    else if (value.is_boolean())
    {
        number = value.get<bool>() ? 1 : 0;
    }
    else if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        ok = !text.empty() && error == std::errc() && end == text.data() + text.size();
    }
    else
    {
        ok = false;
    }
    if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
    {
        ThrowBadValue(value, row, column);
    }
    return number;
}

double MasterSheet::ReadReal(const nlohmann::json& value, std::size_t row, std::size_t column) const
{
    if (value.is_number())
    {
        return value.get<double>();
    }
    if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        double number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (!text.empty() && error == std::errc() && end == text.data() + text.size())
        {
            return number;
        }
    }
    ThrowBadValue(value, row, column);
}

std::string MasterSheet::ReadText(const nlohmann::json& value, std::size_t row, std::size_t column) const
{
    if (value.is_string())
    {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean())
    {
        return value.dump();
    }
    ThrowBadValue(value, row, column);
}

bool MasterSheet::ReadBoolean(const nlohmann::json& value, std::size_t row, std::size_t column) const
{
    if (value.is_boolean())
    {
        return value.get<bool>();
    }
    if (value.is_number_integer() && (value.get<long long>() == 0 || value.get<long long>() == 1))
    {
        return value.get<long long>() == 1;
    }
    if (value.is_string())
    {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "1" || EqualsIgnoringCase(text, "true"))
        {
            return true;
        }
        if (text == "0" || EqualsIgnoringCase(text, "false"))
        {
            return false;
        }
    }
    ThrowBadValue(value, row, column);
}

} // namespace Tessel
