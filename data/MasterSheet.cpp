#include "data/MasterSheet.h"

#include "data/MasterDataException.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace Tessel
{

using detail::JsonKind;
using detail::JsonScalar;

namespace
{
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

// The whole text as a number of type T, or nothing.
template <class T> std::optional<T> ParseWhole(std::string_view text)
{
    T number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
    {
        return std::nullopt;
    }
    return number;
}

std::string_view KindName(JsonKind kind)
{
    switch (kind)
    {
    case JsonKind::Object:
        return "an object";
    case JsonKind::Array:
        return "an array";
    case JsonKind::String:
        return "a text";
    case JsonKind::Number:
        return "a number";
    case JsonKind::Boolean:
        return "a boolean";
    case JsonKind::Null:
        break;
    }
    return "null";
}
} // namespace

std::size_t MasterSheet::Read(detail::JsonReader& json)
{
    if (json.Peek() != JsonKind::Array)
    {
        throw MasterDataException(fmt::format("the sheet of {} is not an array", _meta.TableName()));
    }
    json.BeginArray();
    for (int element = 0; element < 2; ++element)
    {
        if (!json.NextElement())
        {
            throw MasterDataException(
                fmt::format("columns is invalid, should be 2 or higher. columnCount : {0}.", element));
        }
        if (element == 0)
        {
            json.SkipValue();
        }
    }
    ReadColumnNames(json);
    std::size_t rows = 0;
    while (json.NextElement())
    {
        ReadRow(json, ++rows);
    }
    return rows;
}

void MasterSheet::ReadColumnNames(detail::JsonReader& json)
{
    if (json.Peek() != JsonKind::Array)
    {
        throw MasterDataException(fmt::format("the column names of {} are not an array", _meta.TableName()));
    }
    json.BeginArray();
    JsonScalar name;
    std::vector<bool> isInSheet(static_cast<std::size_t>(_meta.ColumnCount()), false);
    while (json.NextElement())
    {
        const auto kind = json.Peek();
        if (kind != JsonKind::String)
        {
            throw MasterDataException(
                fmt::format("a column name of {} is not a text but {}", _meta.TableName(), KindName(kind)));
        }
        json.ReadScalar(name);
        int index = -1;
        for (int candidate = 0; candidate < _meta.ColumnCount(); ++candidate)
        {
            if (_meta.ColumnName(candidate) == name.Text)
            {
                index = candidate;
                isInSheet[static_cast<std::size_t>(candidate)] = true;
                break;
            }
        }
        _columnIndexes.push_back(index);
    }
    _values.resize(_columnIndexes.size());
    // Columns the sheet lacks hold their default in every row: bound once.
    for (int index = 0; index < _meta.ColumnCount(); ++index)
    {
        if (!isInSheet[static_cast<std::size_t>(index)])
        {
            _writer.Bind(index, _meta.ColumnDefault(index));
        }
    }
}

void MasterSheet::ReadRow(detail::JsonReader& json, std::size_t row)
{
    const auto columns = _columnIndexes.size();
    const auto kind = json.Peek();
    if (kind != JsonKind::Array)
    {
        throw MasterDataException(fmt::format("{} row {}: expected an array of {} values, found {}",
                                              _meta.TableName(), row, columns, KindName(kind)));
    }
    json.BeginArray();
    std::size_t column = 0;
    for (; json.NextElement(); ++column)
    {
        if (column == columns)
        {
            throw MasterDataException(fmt::format("{} row {}: expected an array of {} values, found more",
                                                  _meta.TableName(), row, columns));
        }
        const auto valueKind = json.Peek();
        if (valueKind == JsonKind::Object || valueKind == JsonKind::Array)
        {
            throw MasterDataException(fmt::format("{} row {}, column {}: {} is not a valid value",
                                                  _meta.TableName(), row, column + 1, KindName(valueKind)));
        }
        json.ReadScalar(_values[column]);
        BindValue(_values[column], row, column);
    }
    if (column != columns)
    {
        throw MasterDataException(fmt::format("{} row {}: expected an array of {} values, found {}",
                                              _meta.TableName(), row, columns, column));
    }
    _writer.Write();
}

void MasterSheet::BindValue(const JsonScalar& value, std::size_t row, std::size_t column)
{
    const int index = _columnIndexes[column];
    if (index < 0)
    {
        return;
    }
    if (value.Kind == JsonKind::Null)
    {
        _writer.Bind(index, _meta.ColumnDefault(index));
        return;
    }
    switch (_meta.ColumnType(index))
    {
    case SqlType::Integer:
        _writer.BindLong(index, ReadInteger(value, row, column));
        break;
    case SqlType::Real:
        _writer.BindDouble(index, ReadReal(value, row, column));
        break;
    case SqlType::Text:
        // Numbers and booleans as their JSON text.
        _writer.BindText(index, value.Text);
        break;
    case SqlType::Boolean:
        _writer.BindBool(index, ReadBoolean(value, row, column));
        break;
    }
}

void MasterSheet::ThrowBadValue(const JsonScalar& value, std::size_t row, std::size_t column) const
{
    const int index = _columnIndexes[column];
    throw MasterDataException(fmt::format("{} row {}, column {}: {} is not a valid {}", _meta.TableName(),
                                          row, _meta.ColumnName(index), value.Shown(),
                                          SqlTypeName(_meta.ColumnType(index))));
}

long long MasterSheet::ReadInteger(const JsonScalar& value, std::size_t row, std::size_t column) const
{
    std::optional<long long> number;
    if (value.IsInteger() || value.Kind == JsonKind::String)
    {
        number = ParseWhole<long long>(value.Text);
    }
    else if (value.Kind == JsonKind::Number)
    {
        const auto real = ParseWhole<double>(value.Text);
        if (real && std::trunc(*real) == *real && std::abs(*real) < 1e18)
        {
            number = static_cast<long long>(*real);
        }
    }
    else if (value.Kind == JsonKind::Boolean)
    {
        number = value.Text == "true" ? 1 : 0;
    }
    if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
        *number > std::numeric_limits<std::int32_t>::max())
    {
        ThrowBadValue(value, row, column);
    }
    return *number;
}

double MasterSheet::ReadReal(const JsonScalar& value, std::size_t row, std::size_t column) const
{
    if (value.Kind == JsonKind::Number || value.Kind == JsonKind::String)
    {
        // Read as a float: a value beyond its range, and the texts "nan" and "inf", are refused.
        const auto number = ParseWhole<double>(value.Text);
        if (number && std::isfinite(*number) && std::abs(*number) <= std::numeric_limits<float>::max())
        {
            return *number;
        }
    }
    ThrowBadValue(value, row, column);
}

bool MasterSheet::ReadBoolean(const JsonScalar& value, std::size_t row, std::size_t column) const
{
    if (value.Kind == JsonKind::Boolean)
    {
        return value.Text == "true";
    }
    if (value.IsInteger() && (value.Text == "0" || value.Text == "1"))
    {
        return value.Text == "1";
    }
    if (value.Kind == JsonKind::String)
    {
        if (value.Text == "1" || EqualsIgnoringCase(value.Text, "true"))
        {
            return true;
        }
        if (value.Text == "0" || EqualsIgnoringCase(value.Text, "false"))
        {
            return false;
        }
    }
    ThrowBadValue(value, row, column);
}

} // namespace Tessel
