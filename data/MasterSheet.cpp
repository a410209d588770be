/*
 * Turns one JSON sheet into table rows in a single pass over the reader. Read skips the first
 * element, lets ReadColumnNames map sheet columns to metadata columns, then calls ReadRow for each
 * remaining element. ReadRow collects a row in _values, and BindValue converts each value by its
 * column's type and hands it to the writer and, when there is one, the sink. A MasterSheet serves
 * one sheet, as nothing resets the column mapping.
 */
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
// The argument lower has to be in lower case already, since just text is folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The cast matters: std::tolower is undefined for a negative char, which a byte of UTF-8
        // text can be.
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
    // from_chars takes no leading space or plus sign and stops at the first character that does
    // not fit, so "12a" ends short of the text and is refused below, as is a number too large for
    // T.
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
    // A sheet of one element fails here with a count of 1. After the loop the reader stands at
    // element 1, still unread, for ReadColumnNames.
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
    // Called once the column names are accepted, so a sheet with a bad header never starts a table
    // in the sink.
    if (_sink)
    {
        _sink->BeginTable(_meta);
    }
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
        // Metadata column 0 is taken as the id. If the sheet names it twice, the first place is
        // the one used in error texts.
        if (index == 0 && _idColumn < 0)
        {
            _idColumn = static_cast<int>(_columnIndexes.size());
        }
        // Unknown columns are kept as -1 so that positions go on matching the row values: for a
        // table (id, name), the sheet names [name, old, id] give [1, -1, 0] and an _idColumn of 2.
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
    // _values still holds the previous row. Without this reset, an error raised before the id is
    // read would name the row by the previous row's id.
    if (_idColumn >= 0)
    {
        // Not known until this row's id is read.
        _values[static_cast<std::size_t>(_idColumn)].Kind = JsonKind::Null;
    }
    const auto kind = json.Peek();
    if (kind != JsonKind::Array)
    {
        throw MasterDataException(fmt::format("{}: expected an array of {} values, found {}", RowName(row),
                                              columns, KindName(kind)));
    }
    // The whole row first, so that every error can name the row by its id.
    json.BeginArray();
    std::size_t column = 0;
    for (; json.NextElement(); ++column)
    {
        // Tested before the value is read, since _values has one slot per sheet column.
        if (column == columns)
        {
            throw MasterDataException(
                fmt::format("{}: expected an array of {} values, found more", RowName(row), columns));
        }
        const auto valueKind = json.Peek();
        if (valueKind == JsonKind::Object || valueKind == JsonKind::Array)
        {
            Throw(row, column, fmt::format("{} is not a valid value", KindName(valueKind)));
        }
        json.ReadScalar(_values[column]);
    }
    if (column != columns)
    {
        throw MasterDataException(
            fmt::format("{}: expected an array of {} values, found {}", RowName(row), columns, column));
    }
    // A row of the wrong length or with a nested value has been refused by now, so the sink does
    // not see it begin. A value can still be refused below, after BeginRow.
    if (_sink)
    {
        _sink->BeginRow();
    }
    for (column = 0; column < columns; ++column)
    {
        BindValue(_values[column], row, column);
    }
    _writer.Write();
}

void MasterSheet::BindValue(const JsonScalar& value, std::size_t row, std::size_t column)
{
    const int index = _columnIndexes[column];
    // Returning first means that a value of a column the table lacks is not held to the limits.
    if (index < 0)
    {
        return;
    }
    if (value.Text.size() > _limits.ValueBytes)
    {
        Throw(row, column,
              fmt::format("a value longer than {} bytes (the setting master.maxValueBytes)",
                          _limits.ValueBytes));
    }
    if (value.Kind == JsonKind::Null)
    {
        // The default is bound again because this column may still carry an earlier row's value.
        // The sink is not called, as a column left unset keeps its default there.
        _writer.Bind(index, _meta.ColumnDefault(index));
        return;
    }
    switch (_meta.ColumnType(index))
    {
    case SqlType::Integer:
    {
        const auto number = ReadInteger(value, row, column);
        _writer.BindLong(index, number);
        if (_sink)
        {
            _sink->SetLong(index, number);
        }
        break;
    }
    case SqlType::Real:
    {
        const auto number = ReadReal(value, row, column);
        _writer.BindDouble(index, number);
        if (_sink)
        {
            _sink->SetDouble(index, number);
        }
        break;
    }
    case SqlType::Text:
        // The total is shared by the file's sheets, so a sheet can fail because of texts counted
        // before it. Nulls and skipped columns have returned above and do not count.
        _textBytes += value.Text.size();
        if (_textBytes > _limits.TextBytes)
        {
            Throw(row, column,
                  fmt::format("the texts of the file pass {} bytes (the setting master.maxTextBytes)",
                              _limits.TextBytes));
        }
        // Numbers and booleans as their JSON text.
        _writer.BindText(index, value.Text);
        if (_sink)
        {
            _sink->SetText(index, value.Text);
        }
        break;
    case SqlType::Boolean:
    {
        const bool flag = ReadBoolean(value, row, column);
        _writer.BindBool(index, flag);
        if (_sink)
        {
            _sink->SetBool(index, flag);
        }
        break;
    }
    }
}

std::string MasterSheet::RowName(std::size_t row) const
{
    if (_idColumn >= 0)
    {
        const auto& id = _values[static_cast<std::size_t>(_idColumn)];
        // Twenty characters fit the longest signed 64-bit integer, "-9223372036854775808"; with a
        // longer id the row is named by its place alone.
        if (id.IsInteger() && id.Text.size() <= 20)
        {
            return fmt::format("{} row id {} (sheet row {})", _meta.TableName(), id.Text, row);
        }
    }
    return fmt::format("{} sheet row {}", _meta.TableName(), row);
}

void MasterSheet::Throw(std::size_t row, std::size_t column, std::string_view why) const
{
    const int index = _columnIndexes[column];
    throw MasterDataException(fmt::format("{}, column {}: {}", RowName(row),
                                          index >= 0 ? _meta.ColumnName(index) : std::to_string(column + 1),
                                          why));
}

// Needs a column that the table has, because the type is looked up by its index; BindValue has
// already returned for -1.
void MasterSheet::ThrowBadValue(const JsonScalar& value, std::size_t row, std::size_t column) const
{
    Throw(row, column,
          fmt::format("{} is not a valid {}", value.Shown(),
                      SqlTypeName(_meta.ColumnType(_columnIndexes[column]))));
}

long long MasterSheet::ReadInteger(const JsonScalar& value, std::size_t row, std::size_t column) const
{
    std::optional<long long> number;
    // Parsed directly as 64-bit and not through a double, so large numbers keep all their digits.
    // The text "5.0" is refused, since parsing stops at the point.
    if (value.IsInteger() || value.Kind == JsonKind::String)
    {
        number = ParseWhole<long long>(value.Text);
    }
    else if (value.Kind == JsonKind::Number)
    {
        const auto real = ParseWhole<double>(value.Text);
        // A 5.0 that gets here becomes 5, while 5.5 is refused. The bound 1e18 lies below the
        // 64-bit maximum of about 9.2e18, which keeps the cast defined.
        if (real && std::trunc(*real) == *real && std::abs(*real) < 1e18)
        {
            number = static_cast<long long>(*real);
        }
    }
    else if (value.Kind == JsonKind::Boolean)
    {
        number = value.Text == "true" ? 1 : 0;
    }
    const bool isWide = _meta.IsWideInteger(_columnIndexes[column]);
    // 3000000000 is beyond 2147483647, so it is refused unless the metadata marks the column as
    // wide.
    if (!number || (!isWide && (*number < std::numeric_limits<std::int32_t>::min() ||
                                *number > std::numeric_limits<std::int32_t>::max())))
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
        // 1e39 fits a double but passes the float maximum of about 3.4e38, so it is refused. An
        // accepted number is returned as the double, not rounded to a float.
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
    // The comparison is on the text, so 2 and 1.0 are refused rather than counted as true.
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
