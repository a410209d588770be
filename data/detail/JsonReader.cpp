#include "data/detail/JsonReader.h"

#include "data/MasterDataException.h"
#include "data/detail/ErrorText.h"
#include "data/detail/Utf8.h"

#include <fmt/format.h>

namespace Tessel::detail
{

bool JsonScalar::IsInteger() const
{
    return Kind == JsonKind::Number && Text.find_first_of(".eE") == std::string::npos;
}

std::string JsonScalar::Shown(std::size_t limit) const
{
    if (Kind == JsonKind::String)
    {
        return QuotedForError(Text, limit);
    }
    // Numbers and literals as they are written: digits, signs and letters only.
    return Text.size() > limit ? Text.substr(0, limit) + "…" : Text;
}

JsonReader::JsonReader(Source source, std::string name) : _source(std::move(source)), _name(std::move(name))
{
}

void JsonReader::Keep(std::string& out, std::string_view text) const
{
    if (out.size() <= _maxScalarBytes)
    {
        out.append(text.substr(0, _maxScalarBytes + 1 - out.size()));
    }
}

void JsonReader::Keep(std::string& out, char c) const
{
    Keep(out, std::string_view(&c, 1));
}

void JsonReader::Fail(std::string_view reason) const
{
    throw MasterDataException(
        fmt::format("{}: the master file is not valid JSON: {} at byte {}", _name, reason, _offset + _at));
}

int JsonReader::NextPiece()
{
    while (_at == _piece.size())
    {
        if (_isAtEnd)
        {
            return -1;
        }
        _offset += _piece.size();
        _piece = _source();
        _at = 0;
        _isAtEnd = _piece.empty();
    }
    return static_cast<unsigned char>(_piece[_at]);
}

char JsonReader::TakeChar()
{
    const int c = PeekChar();
    if (c < 0)
    {
        Fail("unexpected end");
    }
    ++_at;
    return static_cast<char>(c);
}

void JsonReader::SkipBlanks()
{
    for (int c = PeekChar(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = PeekChar())
    {
        ++_at;
        while (_at < _piece.size() && (_piece[_at] == ' ' || _piece[_at] == '\n'))
        {
            ++_at;
        }
    }
}

void JsonReader::Expect(char expected)
{
    SkipBlanks();
    if (TakeChar() != expected)
    {
        --_at;
        Fail(fmt::format("'{}' expected", expected));
    }
}

JsonKind JsonReader::Peek()
{
    SkipBlanks();
    switch (PeekChar())
    {
    case '{':
        return JsonKind::Object;
    case '[':
        return JsonKind::Array;
    case '"':
        return JsonKind::String;
    case 't':
    case 'f':
        return JsonKind::Boolean;
    case 'n':
        return JsonKind::Null;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return JsonKind::Number;
    case -1:
        Fail("unexpected end");
    default:
        Fail("a value expected");
    }
}

void JsonReader::Open(bool isObject)
{
    if (_containers.size() >= MaxDepth)
    {
        Fail(fmt::format("nested deeper than {}", MaxDepth));
    }
    Expect(isObject ? '{' : '[');
    _containers.push_back({isObject, true});
}

void JsonReader::BeginObject()
{
    Open(true);
}

void JsonReader::BeginArray()
{
    Open(false);
}

bool JsonReader::Advance(char close)
{
    auto& container = _containers.back();
    SkipBlanks();
    if (PeekChar() == close)
    {
        ++_at;
        _containers.pop_back();
        return false;
    }
    if (!container.isFirst)
    {
        Expect(',');
    }
    container.isFirst = false;
    return true;
}

bool JsonReader::NextMember(std::string& key)
{
    if (!Advance('}'))
    {
        return false;
    }
    SkipBlanks();
    if (PeekChar() != '"')
    {
        Fail("a member name expected");
    }
    ReadString(key);
    Expect(':');
    return true;
}

bool JsonReader::NextElement()
{
    return Advance(']');
}

void JsonReader::ReadScalar(JsonScalar& value)
{
    value.Kind = Peek();
    value.Text.clear();
    switch (value.Kind)
    {
    case JsonKind::String:
        ReadString(value.Text);
        break;
    case JsonKind::Number:
        ReadNumber(value.Text);
        break;
    case JsonKind::Boolean:
        ReadLiteral(PeekChar() == 't' ? "true" : "false", value.Text);
        break;
    case JsonKind::Null:
        ReadLiteral("null", value.Text);
        break;
    case JsonKind::Object:
    case JsonKind::Array:
        Fail("a value without members or elements expected");
    }
}

void JsonReader::SkipValue()
{
    const auto depth = _containers.size();
    std::string key;
    do
    {
        if (_containers.size() > depth)
        {
            const bool isObject = _containers.back().isObject;
            if (!(isObject ? NextMember(key) : NextElement()))
            {
                continue;
            }
        }
        switch (Peek())
        {
        case JsonKind::Object:
            BeginObject();
            break;
        case JsonKind::Array:
            BeginArray();
            break;
        default:
            ReadScalar(_skipped);
        }
    } while (_containers.size() > depth);
}

void JsonReader::ExpectEnd()
{
    SkipBlanks();
    if (PeekChar() != -1)
    {
        Fail("text after the end of the document");
    }
}

void JsonReader::ReadLiteral(std::string_view literal, std::string& out)
{
    for (char expected : literal)
    {
        if (TakeChar() != expected)
        {
            --_at;
            Fail("a value expected");
        }
    }
    out.assign(literal);
}

void JsonReader::ReadNumber(std::string& out)
{
    // Appends the run of digits, a piece at a time; says how many.
    const auto digits = [&]
    {
        std::size_t count = 0;
        for (int c = PeekChar(); c >= '0' && c <= '9'; c = PeekChar())
        {
            std::size_t end = _at;
            while (end < _piece.size() && _piece[end] >= '0' && _piece[end] <= '9')
            {
                ++end;
            }
            Keep(out, _piece.substr(_at, end - _at));
            count += end - _at;
            _at = end;
        }
        return count;
    };
    if (PeekChar() == '-')
    {
        Keep(out, TakeChar());
    }
    if (PeekChar() == '0')
    {
        Keep(out, TakeChar());
    }
    else if (digits() == 0)
    {
        Fail("a digit expected");
    }
    if (PeekChar() == '.')
    {
        Keep(out, TakeChar());
        if (digits() == 0)
        {
            Fail("a digit expected");
        }
    }
    if (PeekChar() == 'e' || PeekChar() == 'E')
    {
        Keep(out, TakeChar());
        if (PeekChar() == '+' || PeekChar() == '-')
        {
            Keep(out, TakeChar());
        }
        if (digits() == 0)
        {
            Fail("a digit expected");
        }
    }
}

unsigned JsonReader::ReadHexQuad()
{
    unsigned value = 0;
    for (int i = 0; i < 4; ++i)
    {
        const char c = TakeChar();
        value <<= 4;
        if (c >= '0' && c <= '9')
        {
            value |= static_cast<unsigned>(c - '0');
        }
        else if (c >= 'a' && c <= 'f')
        {
            value |= static_cast<unsigned>(c - 'a' + 10);
        }
        else if (c >= 'A' && c <= 'F')
        {
            value |= static_cast<unsigned>(c - 'A' + 10);
        }
        else
        {
            Fail("four hexadecimal digits expected after \\u");
        }
    }
    return value;
}

void JsonReader::ReadString(std::string& out)
{
    out.clear();
    TakeChar(); // the opening quote
    while (true)
    {
        if (PeekChar() < 0)
        {
            Fail("unterminated string");
        }
        // The run of plain characters in this piece, appended at once.
        std::size_t end = _at;
        while (end < _piece.size() && _piece[end] != '"' && _piece[end] != '\\' &&
               static_cast<unsigned char>(_piece[end]) >= 0x20)
        {
            ++end;
        }
        Keep(out, _piece.substr(_at, end - _at));
        _at = end;
        if (_at == _piece.size())
        {
            continue;
        }
        const char c = TakeChar();
        if (c == '"')
        {
            return;
        }
        if (c != '\\')
        {
            --_at;
            Fail("a control character inside a string");
        }
        const char escaped = TakeChar();
        switch (escaped)
        {
        case '"':
        case '\\':
        case '/':
            Keep(out, escaped);
            break;
        case 'b':
            Keep(out, '\b');
            break;
        case 'f':
            Keep(out, '\f');
            break;
        case 'n':
            Keep(out, '\n');
            break;
        case 'r':
            Keep(out, '\r');
            break;
        case 't':
            Keep(out, '\t');
            break;
        case 'u':
        {
            unsigned codePoint = ReadHexQuad();
            if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            {
                Fail("a lone low surrogate");
            }
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF)
            {
                if (TakeChar() != '\\' || TakeChar() != 'u')
                {
                    Fail("a high surrogate without its low half");
                }
                const unsigned low = ReadHexQuad();
                if (low < 0xDC00 || low > 0xDFFF)
                {
                    Fail("a high surrogate without its low half");
                }
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
            }
            char encoded[4];
            Keep(out, std::string_view(encoded,
                                       static_cast<std::size_t>(WriteUtf8(codePoint, encoded) - encoded)));
            break;
        }
        default:
            Fail("an unknown escape");
        }
    }
}

} // namespace Tessel::detail
