#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tessel::detail
{

enum class JsonKind
{
    Object,
    Array,
    String,
    Number,
    Boolean,
    Null,
};

// A JSON value that holds no other: a string decoded, a number or literal as its text.
struct JsonScalar
{
    JsonKind Kind = JsonKind::Null;
    std::string Text;

    // A number written without fraction or exponent.
    bool IsInteger() const;
    // The value for an error message: a string quoted and escaped (QuotedForError), at most
    // `limit` bytes of it.
    std::string Shown(std::size_t limit = 32) const;
};

// A pull reader of JSON text that arrives in pieces: source() gives the next piece (valid until
// it is called again), an empty one at the end. It holds nothing but the token it reads and the
// containers it is inside, so a document of any size reads in bounded memory. Text that is not
// JSON throws MasterDataException "{name}: the master file is not valid JSON: {reason} at byte
// {offset}"; nesting deeper than MaxDepth is refused the same way. Main thread only.
class JsonReader
{
public:
    using Source = std::function<std::string_view()>;
    static constexpr std::size_t MaxDepth = 512;

    JsonReader(Source source, std::string name);

    // Strings and numbers (member names too) are read whole but kept only up to one byte past
    // this many bytes, so a value of any length needs bounded memory; the caller refuses a value
    // longer than the bound. No bound by default.
    void SetMaxScalarBytes(std::size_t bytes) { _maxScalarBytes = bytes; }

    // The kind of the next value (at the root, or after NextMember / NextElement said there is one).
    JsonKind Peek();
    void BeginObject();
    // Reads the next member's key and its ':'; false (and the object closed) at its end.
    bool NextMember(std::string& key);
    void BeginArray();
    // True when another element follows; false (and the array closed) at its end.
    bool NextElement();
    // Reads a value that holds no other; a container throws.
    void ReadScalar(JsonScalar& value);
    // Reads past the next value, however deep.
    void SkipValue();
    // Only blanks may follow the root value.
    void ExpectEnd();

private:
    struct Container
    {
        bool isObject;
        bool isFirst;
    };

    // The next character, or -1 at the end of the text.
    int PeekChar() { return _at < _piece.size() ? static_cast<unsigned char>(_piece[_at]) : NextPiece(); }
    // Moves to the next nonempty piece; its first character, or -1 at the end.
    int NextPiece();
    char TakeChar();
    void SkipBlanks();
    void Expect(char c);
    void Open(bool isObject);
    // Reads past ',' or the container's closing character; false at the end.
    bool Advance(char close);
    void ReadString(std::string& out);
    void ReadNumber(std::string& out);
    void ReadLiteral(std::string_view literal, std::string& out);
    unsigned ReadHexQuad();
    // Appends to a string or number being read, within the scalar bound.
    void Keep(std::string& out, std::string_view text) const;
    void Keep(std::string& out, char c) const;
    [[noreturn]] void Fail(std::string_view reason) const;

    Source _source;
    std::string _name;
    std::string_view _piece;
    std::size_t _at = 0;
    std::size_t _offset = 0; // bytes of the pieces before this one
    bool _isAtEnd = false;
    std::vector<Container> _containers;
    JsonScalar _skipped;
    std::size_t _maxScalarBytes = std::string::npos - 1;
};

} // namespace Tessel::detail
